#!/usr/bin/env python3
"""Joins the page's script files (platform/web/page/*.js) into the one
script the module carries before its own code (emscripten's --pre-js).
Each file's declarations stay inside one function's scope, so the page
adds no global of its own but createPage (emscripten's Module aside); the
files are joined in the order given, start.js (which makes the page) last.
A file with a `var`, a for-of that destructures, or a </script that would
end the page's script element early is refused.

Usage: bundle_page.py OUT FILE...
"""
import os
import re
import sys


def main(out, files):
    parts = []
    for name in files:
        with open(name, encoding='utf-8') as f:
            text = f.read()
        if re.search(r'(^|[^\w.$])var\s', text):
            sys.exit('%s: declares with var (const or let only)' % name)
        # emscripten 3.1.6's dead-code pass drops the names of a for-of
        # that destructures (for (const [a, b] of list) comes out broken).
        if re.search(r'for\s*\(\s*(const|let)\s*[\[{]', text):
            sys.exit('%s: a for-of that destructures (name the element instead)' % name)
        if '</script' in text.lower():
            sys.exit('%s holds a </script' % name)
        parts.append('// --- %s ---\n%s' % (os.path.basename(name), text))
    script = ('// Made by web/bundle_page.py from platform/web/page/: do not edit.\n'
              'const createPage = (() => {\n\'use strict\';\n%s\nreturn createPage;\n})();\n'
              % '\n'.join(parts))
    with open(out + '.tmp', 'w', encoding='utf-8') as f:
        f.write(script)
    os.replace(out + '.tmp', out)


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
