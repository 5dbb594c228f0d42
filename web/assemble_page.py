#!/usr/bin/env python3
"""Assembles the self-contained page: the shell (web/shell.html) with the
compiled script put in place of its /*ONDAVIVA_SCRIPT*/ marker and, just
before the script element that holds it, the WebAssembly module compressed
(zlib) and base64-encoded in a block that is not a script
(<script type="application/octet-stream" id="ondaviva-module">), then the
script that starts it (LOADER, platform/web/page/loader.js).

Usage: assemble_page.py SHELL SCRIPT MODULE LOADER PAGE
"""
import base64
import sys
import zlib

MARKER = '/*ONDAVIVA_SCRIPT*/'


def main(shell_file, script_file, module_file, loader_file, page_file):
    with open(shell_file, encoding='utf-8') as f:
        shell = f.read()
    with open(script_file, encoding='utf-8') as f:
        script = f.read()
    with open(module_file, 'rb') as f:
        module = f.read()
    with open(loader_file, encoding='utf-8') as f:
        loader = f.read()
    for name, text in ((script_file, script), (loader_file, loader)):
        if '</script' in text.lower():
            sys.exit('%s holds a </script that would end its script element early' % name)
    marker = shell.find(MARKER)
    if marker < 0 or shell.count(MARKER) != 1:
        sys.exit('%s must hold the %s marker once' % (shell_file, MARKER))
    opening = shell.rfind('<script', 0, marker)
    if opening < 0:
        sys.exit('%s: the %s marker is not inside a script element' % (shell_file, MARKER))
    packed = base64.b64encode(zlib.compress(module, 9)).decode('ascii')
    block = ('<script type="application/octet-stream" id="ondaviva-module">%s</script>\n'
             '<script>\n%s</script>\n' % (packed, loader))
    page = shell[:opening] + block + shell[opening:marker] + script + shell[marker + len(MARKER):]
    with open(page_file, 'w', encoding='utf-8') as f:
        f.write(page)


if __name__ == '__main__':
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
