#!/usr/bin/env python3
"""Writes, beside the page, what makes it installable as an app where it is
served over http: its manifest (ondaviva.webmanifest), its icons and its
offline worker (ondaviva-offline.js, from web/offline_worker.js, naming
every file it keeps and a version drawn from the page's bytes, so that a
new page replaces the kept one). The single file keeps working on its own
from a disk; these files only serve a page served from a web server.

Usage: offline_files.py PAGE WORKER_TEMPLATE ICON_192 ICON_512
(the icons are PNG files already written beside the page)
"""
import hashlib
import json
import os
import sys

MANIFEST = 'ondaviva.webmanifest'
WORKER = 'ondaviva-offline.js'


def main(page, template, *icons):
    folder = os.path.dirname(os.path.abspath(page))
    names = [os.path.basename(page), MANIFEST] + [os.path.basename(icon) for icon in icons]
    manifest = {
        'name': 'ondaviva',
        'short_name': 'ondaviva',
        'description': 'Sinusoidi e vettori rotanti: il grafico nel tempo e il piano di Gauss',
        'lang': 'it',
        'start_url': os.path.basename(page),
        'scope': './',
        'display': 'standalone',
        'background_color': '#000000',
        'theme_color': '#000000',
        'icons': [{'src': os.path.basename(icon), 'sizes': size, 'type': 'image/png'}
                  for icon, size in zip(icons, ('192x192', '512x512'))],
    }
    with open(os.path.join(folder, MANIFEST), 'w', encoding='utf-8') as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)
        f.write('\n')
    digest = hashlib.sha256()
    for name in names:
        with open(os.path.join(folder, name), 'rb') as f:
            digest.update(f.read())
    with open(template, encoding='utf-8') as f:
        worker = f.read()
    for marker in ('@VERSION@', '@FILES@'):
        if worker.count(marker) != 1:
            sys.exit('%s must hold %s once' % (template, marker))
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16])
    worker = worker.replace('@FILES@', json.dumps(['./' + name for name in names]))
    with open(os.path.join(folder, WORKER), 'w', encoding='utf-8') as f:
        f.write(worker)


if __name__ == '__main__':
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
