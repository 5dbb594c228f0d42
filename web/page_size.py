#!/usr/bin/env python3
"""Where the bytes of the page go, against its budget: 330 KB with five
languages (the Italian of the program and four of po/LINGUAS), 8 KB more for
each further one; and each language's own bytes (its translations, carried
packed in the module, and its sentences for a browser that cannot run the
page) against those 8 KB.

Prints the page's parts: the module's code and data (the stroked font's
sets, the catalogues and the rest), the module's script (the page's own and
emscripten's), the loader, the shell's style, notices and the rest; each
as built, compressed (zlib by zopfli, as the page packs it) and as it stands
in the page (base 93: 16 characters for a little more than 13 bytes). A part compressed on its
own is a close estimate of what it weighs packed beside the others.

With --check, ends with status 1 when the page or a language is over its
budget (ctest web.size).

Usage: page_size.py [--check] PAGE BUILD_DIR LINGUAS
  BUILD_DIR: the page's build (ondaviva.wasm, ondaviva.js, page_script.js,
  page_data.cpp); LINGUAS: po/LINGUAS, the languages beside Italian.
"""
import os
import re
import subprocess
import sys
import tempfile

from assemble_page import base93

KB = 1000
BUDGET = 330 * KB  # with five languages
PER_LANGUAGE = 8 * KB
BLOCK = re.compile(r'<script type="application/octet-stream" id="([a-z-]+)">(.*?)</script>', re.S)


def compressed(data):
    """data as the page packs it: zlib by zopfli."""
    if not data:
        return b''
    with tempfile.NamedTemporaryFile() as f:
        f.write(data)
        f.flush()
        return subprocess.run(['zopfli', '--zlib', '-c', f.name], check=True, stdout=subprocess.PIPE).stdout


def zopfli(data):
    return len(compressed(data))


def packed(data):
    """Characters in the page: the compressed bytes in the page's digits."""
    return len(base93(compressed(data)))


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(wasm):
    """The module's code, its data and the rest (types, imports, exports...)."""
    parts = {'code': b'', 'data': b'', 'other': wasm[:8]}
    at = 8
    while at < len(wasm):
        kind = wasm[at]
        size, start = leb128(wasm, at + 1)
        body = wasm[at:start + size]
        parts['code' if kind == 10 else 'data' if kind == 11 else 'other'] += body
        at = start + size
    return parts


def functions(wasm):
    """Each function's name (from the name section) and body."""
    names, bodies, imported = {}, [], 0
    at = 8
    while at < len(wasm):
        kind = wasm[at]
        size, start = leb128(wasm, at + 1)
        end = start + size
        if kind == 2:  # imports: the functions among them come first in the numbering
            count, i = leb128(wasm, start)
            for _ in range(count):
                for _ in range(2):
                    length, i = leb128(wasm, i)
                    i += length
                what = wasm[i]
                i += 1
                if what == 0:
                    imported += 1
                    _, i = leb128(wasm, i)
                elif what == 1:
                    i += 1
                    flags, i = leb128(wasm, i + 0)
                    _, i = leb128(wasm, i)
                    if flags & 1:
                        _, i = leb128(wasm, i)
                elif what == 2:
                    flags, i = leb128(wasm, i)
                    _, i = leb128(wasm, i)
                    if flags & 1:
                        _, i = leb128(wasm, i)
                else:
                    i += 2
        elif kind == 10:
            count, i = leb128(wasm, start)
            for _ in range(count):
                length, j = leb128(wasm, i)
                bodies.append(wasm[i:j + length])
                i = j + length
        elif kind == 0:
            length, i = leb128(wasm, start)
            if wasm[i:i + length] == b'name':
                i += length
                while i < end:
                    sub = wasm[i]
                    sub_size, i = leb128(wasm, i + 1)
                    if sub == 1:
                        count, j = leb128(wasm, i)
                        for _ in range(count):
                            index, j = leb128(wasm, j)
                            length, j = leb128(wasm, j)
                            names[index] = wasm[j:j + length].decode('utf-8', 'replace')
                            j += length
                    i += sub_size
        at = end
    return [(names.get(imported + k, ''), body) for k, body in enumerate(bodies)]


def part_of(name):
    """Which part of the build a function of the module comes from."""
    if re.match(r'(void |bool |)(ondaviva\b|\(anonymous namespace\))', name) or name.startswith('ondaviva_') or \
            (('ondaviva::' in name) and not name.startswith('std::')):
        return 'the program'
    if 'std::' in name and 'ondaviva::' in name:
        return 'the C++ library, made for the program\'s types'
    if 'std::' in name or name.startswith(('__cxa', '__cxxabiv1', 'operator ', '__cxx_', '__dynamic_cast')):
        return 'the C++ library'
    if name.startswith(('dynCall', 'legalstub$', 'legalfunc$', 'stack', 'emscripten', '__wasm', 'asyncify', 'em_')):
        return 'emscripten\'s runtime'
    if re.match(r'__(div|mul|add|sub|fix|float|extend|trunc|lt|gt|eq|ne|ge|le|unord|ashl|lshr|ashr)[a-z]*\d', name):
        return 'the compiler\'s runtime'
    return 'the C library'


def carried_files(page_data_cpp):
    """The files the module carries, by name, from web/embed_bytes.py's source."""
    with open(page_data_cpp, encoding='utf-8') as f:
        text = f.read()
    arrays = {m.group(1): bytes(int(b) for b in re.findall(r'\d+', m.group(2)))
              for m in re.finditer(r'const unsigned char (kFile\d+)\[\] = \{(.*?)\};', text, re.S)}
    return {m.group(1): arrays[m.group(2)][:int(m.group(3))]
            for m in re.finditer(r'\{"([^"]+)", (kFile\d+), (\d+)\}', text)}


def kb(n):
    return '%.1f KB' % (n / KB)


def main(args):
    check = args[:1] == ['--check']
    if check:
        args = args[1:]
    if len(args) != 3:
        sys.exit(__doc__)
    page_file, build, linguas_file = args
    with open(page_file, 'rb') as f:
        page = f.read()
    with open(linguas_file, encoding='utf-8') as f:
        languages = [w for line in f for w in line.split('#')[0].split()]
    goal = BUDGET + PER_LANGUAGE * max(0, 1 + len(languages) - 5)
    text = page.decode('utf-8')
    blocks = {m.group(1): len(m.group(2)) for m in BLOCK.finditer(text)}
    shell = BLOCK.sub('', text)

    rows = []  # (name, as built, compressed, in the page)

    def row(name, data, in_page=None):
        rows.append((name, len(data), zopfli(data), packed(data) if in_page is None else in_page))

    with open(os.path.join(build, 'ondaviva.wasm'), 'rb') as f:
        wasm = f.read()
    parts = sections(wasm)
    files = carried_files(os.path.join(build, 'page_data.cpp'))
    row('module: code (its parts as in the probe)', parts['code'])
    probe_file = os.path.join(build, 'ondaviva-probe.wasm')
    if os.path.exists(probe_file):
        # The page's code has no names: its parts in the probe's proportions
        # (the same code with its names, without the suspension).
        with open(probe_file, 'rb') as f:
            by_part = {}
            for name, body in functions(f.read()):
                by_part.setdefault(part_of(name), []).append(body)
        raw = {part: sum(map(len, bodies)) for part, bodies in by_part.items()}
        compressed = {part: zopfli(b''.join(bodies)) for part, bodies in by_part.items()}
        page_code = rows[-1]
        for part in sorted(compressed, key=lambda p: -compressed[p]):
            share = compressed[part] / sum(compressed.values())
            rows.append(('  %s (%.0f%%)' % (part, 100 * share),
                         int(page_code[1] * raw[part] / sum(raw.values())),
                         int(page_code[2] * share), int(page_code[3] * share)))
    row('module: data, all', parts['data'])
    fonts = b''.join(data for name, data in files.items() if name.endswith('.jhf'))
    row('  the stroked font', fonts)
    row('  the originals (Italian) and language names', files.get('messages', b'') + files.get('languages', b''))
    row('  the translations', b''.join(data for name, data in files.items() if name.endswith('.texts')))
    data = rows[-4]
    rows.append(('  the rest: bitmap fonts, tables, the code\'s texts', data[1] - sum(r[1] for r in rows[-3:]),
                 data[2] - sum(r[2] for r in rows[-3:]), data[3] - sum(r[3] for r in rows[-3:])))
    row('module: the rest (types, imports, exports, table)', parts['other'])
    with open(os.path.join(build, 'ondaviva.js'), 'rb') as f:
        script = f.read()
    with open(os.path.join(build, 'page_script.js'), 'rb') as f:
        own = f.read()
    row('script: all', script)
    row('  the page\'s own', own)
    rows.append(('  emscripten\'s', rows[-2][1] - rows[-1][1], rows[-2][2] - rows[-1][2], rows[-2][3] - rows[-1][3]))
    head = shell[:shell.find('</head>')]
    loader = re.search(r'<script>(.*?)</script>\s*$', head, re.S)
    style = re.search(r'<style>(.*?)</style>', shell, re.S)
    noscript = re.search(r'<noscript>.*?</noscript>', shell, re.S)
    no_wasm = re.search(r'<script>\s*\(function \(\).*?</script>', shell, re.S)
    pieces = [('loader', loader), ('shell: style', style), ('shell: without script', noscript),
              ('shell: without WebAssembly', no_wasm)]
    rest = len(shell.encode('utf-8'))
    for name, found in pieces:
        data = found.group(0).encode('utf-8') if found else b''
        rest -= len(data)
        rows.append((name, len(data), zopfli(data), len(data)))
    rows.append(('shell: the rest (HTML)', rest, 0, rest))

    print('ondaviva.html: %s (%d bytes); goal <= %s (%s with five languages, %s for each of the %d more of %s)'
          % (kb(len(page)), len(page), kb(goal), kb(BUDGET), kb(PER_LANGUAGE), max(0, 1 + len(languages) - 5),
             os.path.basename(linguas_file)))
    print('  %-58s %10s %11s %10s' % ('part', 'as built', 'compressed', 'in page'))
    for name, built, compressed, in_page in rows:
        print('  %-58s %10s %11s %10s' % (name, kb(built), kb(compressed) if compressed else '-', kb(in_page)))
    packed_bytes = sum(blocks.values()) * 13.056 / 16
    print('  the packed blocks: %s in the page for about %s compressed (base 93: %s more)'
          % (kb(sum(blocks.values())), kb(packed_bytes), kb(sum(blocks.values()) - packed_bytes)))

    over = []
    if len(page) > goal:
        over.append('the page is %s over its %s' % (kb(len(page) - goal), kb(goal)))
    own_bytes = []
    for lang in languages:
        sentences = b''.join(m.group(0).encode('utf-8') for m in re.finditer(
            r'<p lang="%s">.*?</p>|"%s": ".*?",' % (lang, lang), shell))
        weight = packed(files.get(lang + '.texts', b'')) + len(sentences)
        own_bytes.append('%s %s' % (lang, kb(weight)))
        if weight > PER_LANGUAGE:
            over.append('%s weighs %s, over %s' % (lang, kb(weight), kb(PER_LANGUAGE)))
    print('  each language (its translations packed, its sentences for browsers that cannot run the page; '
          'goal <= %s): %s' % (kb(PER_LANGUAGE), ', '.join(own_bytes)))
    for problem in over:
        print('over budget: ' + problem)
    return 1 if check and over else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
