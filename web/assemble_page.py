#!/usr/bin/env python3
"""Assembles the self-contained page: the shell (web/shell.html, its comments
and indentation left out) with, in
place of its <!--ONDAVIVA_MODULE--> marker (first in the body, so that the
program is unpacked and compiled while the rest of the page is read), the
module's script and its WebAssembly code, each compressed (zlib, by zopfli)
and written in base 93 (below) in a block that is not a script
(<script type="application/octet-stream" id="ondaviva-script"> and
id="ondaviva-module"); at the end of its head, in one script and one block
of its own, the scripts that start them (LOADER..., the page's unpack.js,
warm_up.js and loader.js), after the names they need of the module's code
(`moduleWiring`, read from the module's script).

Usage: assemble_page.py SHELL SCRIPT MODULE PAGE LOADER...
"""
import html
import json
import os
import re
import subprocess
import sys
import tempfile

MODULE_MARKER = '<!--ONDAVIVA_MODULE-->'
HEAD_END = '</head>'
# Every function of the module's script runs as the page starts: the browser
# is asked to compile them all at once, away from the page's thread, rather
# than each one on the page's thread when first called.
COMPILE_ALL = b'//# allFunctionsCalledOnLoad\n'


# What the loader's worker calls and answers when it runs the title screen's
# start in an instance of its own (platform/web/page/warm_up.js), by the
# names the program gives them; emscripten shortens them in the code and
# names them in its script.
WARM_EXPORTS = ('malloc', 'ondaviva_languages', 'ondaviva_language', 'ondaviva_translate_all', 'ondaviva_run')
# Imports that show, say or sound something (nothing there), or give the
# part of a 64-bit result that does not fit (none there).
WARM_QUIET = ('ondaviva_page_present', 'ondaviva_page_wake', 'ondaviva_page_tone_start', 'ondaviva_page_tone_stop',
              'ondaviva_text_begin', 'ondaviva_text_line', 'ondaviva_text_end', '_getTempRet0')


def module_wiring(script):
    """The shortened names warm_up.js needs, from emscripten's script: its
    table of imports (shortened name: the script's function) and the line
    of each export, the memory, the table and the constructors."""
    text = script.decode('utf-8')
    table = re.search(r'\basmLibraryArg=\{([^}]*)\}', text)
    if not table:
        sys.exit("the module's script has no table of imports")
    imports = dict((js, short) for short, js in re.findall(r'"([\w$]+)":([\w$]+)', table.group(1)))
    exports = dict(re.findall(r'Module\["_(\w+)"\]=Module\["asm"\]\["([\w$]+)"\]', text))

    def one(pattern, what):
        found = re.search(pattern, text)
        if not found:
            sys.exit("the module's script does not name its %s" % what)
        return found.group(1)
    missing = [name for name in WARM_EXPORTS if name not in exports]
    missing += [name for name in WARM_QUIET + ('_emscripten_get_now', '_emscripten_resize_heap') if name not in imports]
    if missing:
        sys.exit("the module's script does not name %s" % ', '.join(missing))
    return {
        'memory': one(r'wasmMemory=Module\["asm"\]\["([\w$]+)"\]', 'memory'),
        'table': one(r'wasmTable=Module\["asm"\]\["([\w$]+)"\]', 'table'),
        'init': one(r'addOnInit\(Module\["asm"\]\["([\w$]+)"\]\)', 'constructors'),
        'exports': dict((name, exports[name]) for name in WARM_EXPORTS),
        # A call through the table with a 64-bit argument is split in two
        # on its way out: not called straight (the warm-up ends there).
        'invoke': sorted(short for js, short in imports.items()
                         if js.startswith('invoke_') and 'j' not in js[len('invoke_'):]),
        'wait': sorted(short for js, short in imports.items() if js.startswith('__asyncjs__')),
        'quiet': sorted(imports[name] for name in WARM_QUIET),
        'now': imports['_emscripten_get_now'],
        'grow': imports['_emscripten_resize_heap'],
    }


# The digits of a packed block: ASCII's printable characters but the blank
# and <, so that no text of them can end the element that holds it (the
# parser reads a script element's text as it stands until "</script") and
# none is a blank (platform/web/page/unpack.js reads them).
DIGITS = ''.join(c for c in map(chr, range(0x21, 0x7F)) if c != '<')
BASE = len(DIGITS)  # 93
# Two digits give BASE * BASE = 8649 values: 13 bits each time, and 14 when
# the 13 low ones are below 8649 - 8192 = 457 (the two digits then still
# tell them apart), so 8 bytes take 9.8 digits, not base 85's 10.
WIDE = BASE * BASE - 8192


def base93(data):
    """The bits of data, the lowest first, 13 or 14 at a time as two
    digits, the lower first; the last bits as one digit, or two when one
    cannot hold them."""
    out = []
    bits = count = 0
    for byte in data:
        bits |= byte << count
        count += 8
        if count > 13:
            v = bits & 8191
            if v >= WIDE:
                bits >>= 13
                count -= 13
            else:
                v = bits & 16383
                bits >>= 14
                count -= 14
            out.append(DIGITS[v % BASE] + DIGITS[v // BASE])
    if count:
        out.append(DIGITS[bits % BASE])
        if count > 7 or bits >= BASE:
            out.append(DIGITS[bits // BASE])
    return ''.join(out)


def packed(data):
    # zopfli: zlib data any inflater reads, a twentieth smaller than zlib's own.
    with tempfile.NamedTemporaryFile() as f:
        f.write(data)
        f.flush()
        out = subprocess.run(['zopfli', '--zlib', '-c', f.name], check=True, stdout=subprocess.PIPE).stdout
    return base93(out)


SCRIPT_ELEMENT = re.compile(r'(<script\b.*?</script>)', re.S | re.I)
STYLE_ELEMENT = re.compile(r'(<style\b[^>]*>)(.*?)(</style>)', re.S | re.I)


def compact_style(style):
    """A style sheet without its comments and the blanks no rule needs:
    those around { } ; , > and after a colon (a blank before a colon stays:
    it may be the descendant of a selector, as in "[data-contrast] :focus"),
    each other run of blanks one blank, and the last ; of a block."""
    style = re.sub(r'/\*.*?\*/', '', style, flags=re.S)
    style = re.sub(r'\s*([{};,>])\s*', r'\1', style)
    style = re.sub(r':\s+', ':', style)
    style = re.sub(r'\s+', ' ', style)
    return style.replace(';}', '}').strip()


def compact(shell):
    """The shell without what only its reader needs: its comments (but the
    markers), its style's comments and blanks (compact_style) and the blanks
    that begin its lines (the page shows no preformatted text, so a line
    break stays one blank). Its scripts are left as they are."""
    parts = SCRIPT_ELEMENT.split(shell)
    for i in range(0, len(parts), 2):
        part = re.sub(r'<!--(?!ONDAVIVA_).*?-->', '', parts[i], flags=re.S)
        part = STYLE_ELEMENT.sub(lambda m: m.group(1) + compact_style(m.group(2)) + m.group(3), part)
        parts[i] = re.sub(r'\n[ \t]*(?=\n)|(?<=\n)[ \t]+', '', part)
    return ''.join(parts)


START_TAG = re.compile(r'<([a-z][a-z0-9]*)((?:\s+[a-z][a-z0-9-]*(?:="[^"]*")?)*)(\s*/?>)')
ATTRIBUTE = re.compile(r'\s+([a-z][a-z0-9-]*)(?:="([^"]*)")?')
# An attribute naming a message beside what shows it: the text (data-msg)
# or the attribute it names.
MESSAGE_OF = {'data-msg-title': 'title', 'data-msg-aria-label': 'aria-label'}


def messages_left_implied(shell):
    """Each data-msg, data-msg-title and data-msg-aria-label whose message is
    the very Italian text the element shows, or the attribute holds, left
    empty: the page's texts take it from there (platform/web/page/texts.js).
    Every translated text of the shell is written twice in its source, so
    this leaves out a sixth of the page's own bytes. Scripts are not read."""
    parts = SCRIPT_ELEMENT.split(shell)
    for i in range(0, len(parts), 2):
        out, at = [], 0
        for tag in START_TAG.finditer(parts[i]):
            attributes = [(m.group(0), m.group(1), m.group(2)) for m in ATTRIBUTE.finditer(tag.group(2))]
            values = {name: value for _, name, value in attributes}
            text = None
            if values.get('data-msg') is not None:
                closing = re.compile(r'([^<]*)</%s>' % tag.group(1)).match(parts[i], tag.end())
                text = closing.group(1) if closing else None
            kept = []
            for written, name, value in attributes:
                shown = text if name == 'data-msg' else values.get(MESSAGE_OF.get(name, ''))
                if value is not None and shown is not None and html.unescape(shown) == html.unescape(value):
                    written = ' ' + name
                kept.append(written)
            out.append(parts[i][at:tag.start()] + '<' + tag.group(1) + ''.join(kept) + tag.group(3))
            at = tag.end()
        parts[i] = ''.join(out) + parts[i][at:]
    return ''.join(parts)


def main(shell_file, script_file, module_file, page_file, loader_files):
    with open(shell_file, encoding='utf-8') as f:
        shell = messages_left_implied(compact(f.read()))
    with open(script_file, 'rb') as f:
        script = f.read()
    with open(module_file, 'rb') as f:
        module = f.read()
    loader = 'const moduleWiring = %s;\n' % json.dumps(module_wiring(script), separators=(',', ':'))
    for name in loader_files:
        with open(name, encoding='utf-8') as f:
            text = f.read()
        if '</script' in text.lower():
            sys.exit('%s holds a </script that would end its script element early' % name)
        loader += text
    if shell.count(MODULE_MARKER) != 1:
        sys.exit('%s must hold the %s marker once' % (shell_file, MODULE_MARKER))
    if shell.count(HEAD_END) != 1 or shell.find(HEAD_END) > shell.find(MODULE_MARKER):
        sys.exit('%s must have one head, before the %s marker' % (shell_file, MODULE_MARKER))
    blocks = ('<script type="application/octet-stream" id="ondaviva-script">%s</script>\n'
              '<script type="application/octet-stream" id="ondaviva-module">%s</script>'
              % (packed(COMPILE_ALL + script), packed(module)))
    # One block: the loader's names stay its own.
    page = shell.replace(HEAD_END, '<script>{\n%s}</script>\n%s' % (loader, HEAD_END)).replace(MODULE_MARKER, blocks)
    with open(page_file + '.tmp', 'w', encoding='utf-8') as f:
        f.write(page)
    os.replace(page_file + '.tmp', page_file)


if __name__ == '__main__':
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    main(*sys.argv[1:5], sys.argv[5:])
