#!/usr/bin/env python3
"""Assembles the self-contained page: the shell (web/shell.html) with the
compiled script put in place of its /*ONDAVIVA_SCRIPT*/ marker and, in place
of its <!--ONDAVIVA_MODULE--> marker (first in the body, so that the module
is compiled while the rest of the page is read and its script runs), the
WebAssembly module compressed (zlib, by zopfli) and base64-encoded in a block that is
not a script (<script type="application/octet-stream" id="ondaviva-module">),
then the script that starts it (LOADER, platform/web/page/loader.js).

Usage: assemble_page.py SHELL SCRIPT MODULE LOADER PAGE
"""
import base64
import subprocess
import sys

MARKER = '/*ONDAVIVA_SCRIPT*/'
MODULE_MARKER = '<!--ONDAVIVA_MODULE-->'


def main(shell_file, script_file, module_file, loader_file, page_file):
    with open(shell_file, encoding='utf-8') as f:
        shell = f.read()
    with open(script_file, encoding='utf-8') as f:
        script = f.read()
    with open(loader_file, encoding='utf-8') as f:
        loader = f.read()
    for name, text in ((script_file, script), (loader_file, loader)):
        if '</script' in text.lower():
            sys.exit('%s holds a </script that would end its script element early' % name)
    for mark in (MARKER, MODULE_MARKER):
        if shell.count(mark) != 1:
            sys.exit('%s must hold the %s marker once' % (shell_file, mark))
    marker = shell.find(MARKER)
    if shell.rfind('<script', 0, marker) < shell.rfind('</script', 0, marker):
        sys.exit('%s: the %s marker is not inside a script element' % (shell_file, MARKER))
    if shell.find(MODULE_MARKER) > marker:
        sys.exit('%s: the %s marker must come before the script' % (shell_file, MODULE_MARKER))
    # zopfli: zlib data any inflater reads, a twentieth smaller than zlib's own.
    packed = base64.b64encode(subprocess.run(['zopfli', '--zlib', '-c', module_file], check=True,
                                             stdout=subprocess.PIPE).stdout).decode('ascii')
    block = ('<script type="application/octet-stream" id="ondaviva-module">%s</script>\n'
             '<script>\n%s</script>' % (packed, loader))
    page = shell.replace(MARKER, script).replace(MODULE_MARKER, block)
    with open(page_file, 'w', encoding='utf-8') as f:
        f.write(page)


if __name__ == '__main__':
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
