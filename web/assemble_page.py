#!/usr/bin/env python3
"""Assembles the self-contained page: the shell (web/shell.html) with, in
place of its <!--ONDAVIVA_MODULE--> marker (first in the body, so that the
program is unpacked and compiled while the rest of the page is read), the
module's script and its WebAssembly code, each compressed (zlib, by zopfli)
and base64-encoded in a block that is not a script
(<script type="application/octet-stream" id="ondaviva-script"> and
id="ondaviva-module"); at the end of its head the script that starts them
(LOADER, platform/web/page/loader.js).

Usage: assemble_page.py SHELL SCRIPT MODULE LOADER PAGE
"""
import base64
import os
import subprocess
import sys
import tempfile

MODULE_MARKER = '<!--ONDAVIVA_MODULE-->'
HEAD_END = '</head>'
# Every function of the module's script runs as the page starts: the browser
# is asked to compile them all at once, away from the page's thread, rather
# than each one on the page's thread when first called.
COMPILE_ALL = b'//# allFunctionsCalledOnLoad\n'


def packed(data):
    # zopfli: zlib data any inflater reads, a twentieth smaller than zlib's own.
    with tempfile.NamedTemporaryFile() as f:
        f.write(data)
        f.flush()
        out = subprocess.run(['zopfli', '--zlib', '-c', f.name], check=True, stdout=subprocess.PIPE).stdout
    return base64.b64encode(out).decode('ascii')


def main(shell_file, script_file, module_file, loader_file, page_file):
    with open(shell_file, encoding='utf-8') as f:
        shell = f.read()
    with open(script_file, 'rb') as f:
        script = f.read()
    with open(module_file, 'rb') as f:
        module = f.read()
    with open(loader_file, encoding='utf-8') as f:
        loader = f.read()
    if '</script' in loader.lower():
        sys.exit('%s holds a </script that would end its script element early' % loader_file)
    if shell.count(MODULE_MARKER) != 1:
        sys.exit('%s must hold the %s marker once' % (shell_file, MODULE_MARKER))
    if shell.count(HEAD_END) != 1 or shell.find(HEAD_END) > shell.find(MODULE_MARKER):
        sys.exit('%s must have one head, before the %s marker' % (shell_file, MODULE_MARKER))
    blocks = ('<script type="application/octet-stream" id="ondaviva-script">%s</script>\n'
              '<script type="application/octet-stream" id="ondaviva-module">%s</script>'
              % (packed(COMPILE_ALL + script), packed(module)))
    page = shell.replace(HEAD_END, '<script>\n%s</script>\n%s' % (loader, HEAD_END)).replace(MODULE_MARKER, blocks)
    with open(page_file + '.tmp', 'w', encoding='utf-8') as f:
        f.write(page)
    os.replace(page_file + '.tmp', page_file)


if __name__ == '__main__':
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
