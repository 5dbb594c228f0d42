#!/usr/bin/env python3
"""Writes a C++ source that carries files in the program's own memory:
pageFile(NAME) gives the bytes of the file given as NAME=PATH (the page's
stroked font sets and catalogues, which the page's module holds without a
file system).

Usage: embed_bytes.py OUT.cpp NAME=PATH...
"""
import os
import sys


def main(out, pairs):
    arrays, entries = [], []
    for i, pair in enumerate(pairs):
        name, path = pair.split('=', 1)
        with open(path, 'rb') as f:
            data = f.read()
        rows = [', '.join(str(b) for b in data[at:at + 24]) for at in range(0, len(data), 24)]
        arrays.append('const unsigned char kFile%d[] = {\n    %s};' % (i, ',\n    '.join(rows) or '0'))
        entries.append('    {"%s", kFile%d, %d},' % (name, i, len(data)))
    text = ('// Made by web/embed_bytes.py: do not edit.\n'
            '#include <cstddef>\n#include <string_view>\n\n'
            '#include "platform/web/page_data.h"\n\n'
            'namespace {\n\n%s\n\n'
            'struct File {\n    std::string_view name;\n    const unsigned char* bytes;\n    std::size_t size;\n};\n'
            'const File kFiles[] = {\n%s\n};\n\n'
            '}  // namespace\n\n'
            'namespace ondaviva {\n\n'
            'std::string_view pageFile(std::string_view name) {\n'
            '    for (const File& file : kFiles)\n'
            '        if (file.name == name) return {reinterpret_cast<const char*>(file.bytes), file.size};\n'
            '    return {};\n}\n\n'
            '}  // namespace ondaviva\n') % ('\n'.join(arrays), '\n'.join(entries))
    with open(out + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(out + '.tmp', out)


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
