#!/usr/bin/env python3
"""Checks one catalogue of ondaviva (po/LL.po) as the program will show it,
without building the program: every message translated and not fuzzy, each
screen text within the room it has where the Italian stands (console columns,
or pixels of the stroked font), made of characters the fonts draw, each
question ending as the program expects, the continue question showing its
answer, every other text on one line or, for a --help, within its width.

The room and the characters come from po/limits.tsv, which the build makes
from the program's own measures (a test keeps it up to date).

Usage: tools/check-translation.py po/LL.po [--limits po/limits.tsv]
Prints one line per problem, as FILE:LINE: what is wrong; exit status 1 when
there is one, 0 when the catalogue is ready.
"""
import argparse
import os
import re
import sys

TERMINAL_COLUMNS = 79  # a --help line never needs to be narrower


def unescape(text):
    """The text of a C-style quoted string's body (PO and limits files)."""
    out, i = [], 0
    table = {'n': '\n', 't': '\t', '"': '"', '\\': '\\', 'r': '\r', 'a': '\a'}
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            out.append(table.get(text[i + 1], text[i + 1]))
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out)


class Message:
    def __init__(self):
        self.context = None
        self.msgid = None
        self.msgstr = None
        self.fuzzy = False
        self.line = 0        # where its msgstr begins
        self.c_format = False
        self.forms = []      # a plural message's msgstr[0], msgstr[1]...

    def set_forms(self):
        # A plural message is translated when every form is.
        self.msgstr = '\0'.join(self.forms) if all(self.forms) else ''


def read_po(path):
    """The messages of a catalogue, the header left out."""
    messages, current, field = [], Message(), None

    def finish():
        nonlocal current, field
        if current.msgid is not None and current.msgid != '':
            messages.append(current)
        current, field = Message(), None

    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if not line.strip():
                if current.msgid is not None:
                    finish()
                continue
            if line.startswith('#~'):
                continue  # an obsolete message
            if line.startswith('#,'):
                flags = {flag.strip() for flag in line[2:].split(',')}
                current.fuzzy = 'fuzzy' in flags
                current.c_format = 'c-format' in flags
                continue
            if line.startswith('#'):
                continue
            m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr\[\d\]|msgstr)\s+"(.*)"\s*$', line)
            if m:
                if m.group(1) == 'msgctxt' and current.msgid is not None:
                    finish()
                if m.group(1) == 'msgid' and current.msgstr is not None:
                    finish()
                field = m.group(1)
                value = unescape(m.group(2))
                if field == 'msgctxt':
                    current.context = value
                elif field == 'msgid':
                    current.msgid = value
                elif field == 'msgid_plural':
                    pass  # the forms follow the catalogue's plural rule
                elif field.startswith('msgstr['):
                    if not current.forms:
                        current.line = number
                    current.forms.append(value)
                    current.set_forms()
                else:
                    current.msgstr = value
                    current.line = number
                continue
            m = re.match(r'^"(.*)"\s*$', line)
            if m and field:
                value = unescape(m.group(1))
                if field == 'msgctxt':
                    current.context += value
                elif field == 'msgid':
                    current.msgid += value
                elif field == 'msgid_plural':
                    pass
                elif field.startswith('msgstr['):
                    current.forms[-1] += value
                    current.set_forms()
                else:
                    current.msgstr += value
                continue
            raise SystemExit(f'{path}:{number}: not a line of a catalogue: {line}')
    if current.msgid is not None:
        finish()
    return messages


class Limits:
    """po/limits.tsv: the room of each screen text and the fonts' characters."""

    def __init__(self, path):
        self.places = {}       # msgid -> (unit, room): 'columns' or 'pixels'
        self.console = set()   # characters both console fonts draw
        self.stroked = {}      # character -> its width in the stroked font, pixels
        with open(path, encoding='utf-8') as f:
            for number, raw in enumerate(f, 1):
                line = raw.rstrip('\n')
                if not line or line.startswith('#'):
                    continue
                fields = line.split('\t')
                if fields[0] == 'text' and len(fields) == 4:
                    self.places[unescape(fields[3])] = (fields[1], int(fields[2]))
                elif fields[0] == 'char' and len(fields) == 4:
                    char = chr(int(fields[1][2:], 16))
                    if fields[2] in ('console', 'both'):
                        self.console.add(char)
                    if fields[2] in ('stroked', 'both'):
                        self.stroked[char] = int(fields[3])
                else:
                    raise SystemExit(f'{path}:{number}: not a line of a limits file')


def name(char):
    return f"'{char}' (U+{ord(char):04X})"


def conversions(text):
    """The printf conversions of a text, in order (%% left out)."""
    return [c for c in re.findall(r'%(.)', text.replace('%%', '')) if c]


def check(po_path, limits):
    messages = read_po(po_path)
    problems = []

    def say(message, what):
        problems.append(f'{po_path}:{message.line}: {what}')

    word_for_no = None
    for m in messages:
        if m.context == 'word for no' and m.msgstr:
            word_for_no = m.msgstr
    for m in messages:
        shown = m.msgid.replace('\n', '\\n')
        if len(shown) > 60:
            shown = shown[:57] + '...'
        if not m.msgstr:
            say(m, f'not translated: "{shown}"')
            continue
        if m.fuzzy:
            say(m, f'marked fuzzy (the program does not use it): "{shown}"')
        text = m.msgstr
        if m.c_format and conversions(text) != conversions(m.msgid):
            say(m, f'the translation of "{shown}" has not the same %s and %d, in the same order,'
                   ' as the original (the program would not use it)')
        place = limits.places.get(m.msgid)
        if place is None:
            lines = m.msgid.split('\n')
            if len(lines) <= 1 or (len(lines) == 2 and lines[1] == ''):
                if '\n' in text:
                    say(m, f'"{shown}" is one line, its translation must be too')
                continue
            room = max([TERMINAL_COLUMNS] + [len(l) for l in lines])
            for i, l in enumerate(text.split('\n'), 1):
                if len(l) > room:
                    say(m, f'line {i} of the translation of "{shown}" is {len(l)} columns wide,'
                           f' {len(l) - room} more than the {room} it may have (the widest line of the'
                           f' original, at least {TERMINAL_COLUMNS}): "{l}"')
            if m.msgid.endswith('\n') and not text.endswith('\n'):
                say(m, f'the translation of "{shown}" must end with a line break, as the original does')
            continue
        unit, room = place
        if '\n' in text:
            say(m, f'"{shown}" stands on one row of the screen: its translation cannot break the line')
        if unit == 'columns':
            width = len(text)
            missing = sorted({c for c in text if c != ' ' and c not in limits.console})
            for c in missing:
                say(m, f'character {name(c)} in "{text}": the console fonts have no glyph for it')
        else:
            missing = sorted({c for c in text if c not in limits.stroked})
            for c in missing:
                say(m, f'character {name(c)} in "{text}": the stroked font has no glyph for it')
            width = sum(limits.stroked.get(c, 0) for c in text)
        if width > room:
            say(m, f'"{text}" does not fit: {width} {unit} wide, {width - room} more than the {room}'
                   f' "{m.msgid}" has where it stands')
        if m.msgid.endswith(' : ') and not text.endswith(': '):
            say(m, f'"{text}" must end with ": " (a colon and a blank) as "{m.msgid}" does:'
                   ' the typed answer follows it')
        if m.msgid.startswith('Vuoi continuare'):
            offered = ['/N)'] + ([f'/{word_for_no[0]})'] if word_for_no else [])
            if not any(o in text for o in offered):
                say(m, f'"{text}" does not show the answer that ends the program: N, or the first'
                       ' letter of the word for no, as in (S/N)')
    return problems


def main():
    parser = argparse.ArgumentParser(description='Checks one catalogue of ondaviva.')
    parser.add_argument('catalogue', help='the .po file, e.g. po/ro.po')
    parser.add_argument('--limits', help='the limits file (default: limits.tsv beside the catalogue)')
    args = parser.parse_args()
    limits_path = args.limits or os.path.join(os.path.dirname(args.catalogue) or '.', 'limits.tsv')
    problems = check(args.catalogue, Limits(limits_path))
    for p in problems:
        print(p)
    if problems:
        print(f'{args.catalogue}: {len(problems)} problem(s)')
        return 1
    print(f'{args.catalogue}: every message is translated and fits where it stands')
    return 0


if __name__ == '__main__':
    sys.exit(main())
