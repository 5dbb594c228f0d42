#!/usr/bin/env python3
"""Splits the page's catalogues (msgfmt's LL.mo, from web/page_catalogues.sh)
into what the page's module carries: the originals of every language once,
OUT_DIR/messages, and each language's translations in the same order,
OUT_DIR/LL.texts. Every catalogue repeats the same Italian originals, a
third of its bytes; the module puts each language's catalogue back together
when it is chosen (platform/web/page_language.cpp).

messages: the count of originals, then each original (its length, its
bytes), in the order msgfmt sorts them. LL.texts: for each original, 0 when
the language has no translation of it, else the translation's length plus
one and its bytes. Every number is unsigned LEB128 (7 bits a byte, the low
ones first).

Usage: shared_catalogues.py OUT_DIR LANG...
"""
import os
import struct
import sys


def number(n):
    out = bytearray()
    while True:
        low = n & 0x7F
        n >>= 7
        if n:
            out.append(low | 0x80)
        else:
            out.append(low)
            return bytes(out)


def entries(path):
    with open(path, 'rb') as f:
        data = f.read()
    magic = struct.unpack('<I', data[:4])[0]
    order = '<' if magic == 0x950412de else '>'
    count, originals, translations = struct.unpack(order + '3I', data[8:20])

    def text(table, i):
        length, offset = struct.unpack(order + '2I', data[table + 8 * i:table + 8 * i + 8])
        return data[offset:offset + length]
    return {text(originals, i): text(translations, i) for i in range(count)}


def write(path, data):
    with open(path + '.tmp', 'wb') as f:
        f.write(data)
    os.replace(path + '.tmp', path)


def main(out, langs):
    catalogues = {lang: entries(os.path.join(out, lang + '.mo')) for lang in langs}
    originals = sorted(set().union(*catalogues.values())) if catalogues else []
    write(os.path.join(out, 'messages'),
          number(len(originals)) + b''.join(number(len(o)) + o for o in originals))
    for lang, catalogue in catalogues.items():
        parts = []
        for original in originals:
            translation = catalogue.get(original)
            parts.append(number(0) if translation is None else number(len(translation) + 1) + translation)
        write(os.path.join(out, lang + '.texts'), b''.join(parts))


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
