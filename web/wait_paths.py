#!/usr/bin/env python3
"""The functions of the page's module that can be on the stack while the
program waits, for the suspension (Asyncify) to instrument only those.

Reads the text form (wasm-dis) of the module linked with names and without
the suspension, and writes one name pattern a line: every function from
which a call chain leads to one of the waiting imports. Calls are followed
as the module makes them: a direct call to its callee; an indirect call to
every function of the table with the call's signature; a call through the
exception wrappers (invoke_SIG, whose first argument is the table index of
the callee) to that callee when the index is a constant, else to every table
function of the signature the wrapper passes on. So the list holds every
function that can wait, however the program reaches it.

One thing is taken as known rather than found: the C and C++ runtime (libc,
the C++ library and ABI) calls no function of the program indirectly, but
through a template made for one of the program's types (whose name holds
the program's namespace) or through std::function. The indirect calls of the
runtime's own functions (formatting, streams, casts, exceptions) are not
followed, or nearly every function of the program would match by signature.

Usage: wait_paths.py MODULE.wat OUT.txt IMPORT [IMPORT...]
"""
import re
import sys

FUNC = re.compile(r'^ \(func \$(\S+)(.*)$')
IMPORT = re.compile(r'^ \(import "[^"]*" "[^"]*" \(func \$(\S+)(.*)\)\)$')
PARAM = re.compile(r'\(param (?:\$\S+ )?([^()]*)\)')
RESULT = re.compile(r'\(result ([^()]*)\)')
CALL = re.compile(r'\((call|return_call) \$(\S+)')
INDIRECT = re.compile(r'\((?:return_)?call_indirect (?:\$\S+ )?\(type \$(\S+)\)')
TYPE = re.compile(r'^ \(type \$(\S+) \(func(.*)\)\)$')
ELEM = re.compile(r'^ \(elem \(i32\.const (\d+)\)((?: \$\S+)*)\)$')
CONST = re.compile(r'^\s*\(i32\.const (-?\d+)\)')
ESCAPE = re.compile(r'\\([0-9a-fA-F]{2})')


def signature(text):
    params = []
    for group in PARAM.findall(text):
        params += group.split()
    results = []
    for group in RESULT.findall(text):
        results += group.split()
    return tuple(params), tuple(results)


def runtime(name):
    """A function of the C or C++ runtime (see above)."""
    if 'ondaviva' in name or 'function' in name:
        return False
    return name.startswith(('std::', '__')) or re.fullmatch(r'[A-Za-z_][\w.$]*', name) is not None


def readable(name):
    """The name as the module's name section holds it (wasm-dis escapes
    characters such as '(' or ',' as \\28, \\2c)."""
    raw = ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), name)
    return raw.encode('latin-1').decode('utf-8', 'replace')


def main(wat_file, out_file, waits):
    lines = open(wat_file, encoding='utf-8').read().split('\n')
    types = {}       # type name -> signature
    sigs = {}        # function -> signature
    imports = set()
    table = {}       # index -> function
    calls = {}       # function -> set of callees (functions or ('sig', signature))
    current = None
    for i, line in enumerate(lines):
        m = TYPE.match(line)
        if m:
            types[m.group(1)] = signature(m.group(2))
            continue
        m = IMPORT.match(line)
        if m:
            imports.add(m.group(1))
            sigs[m.group(1)] = signature(m.group(2))
            continue
        m = ELEM.match(line)
        if m:
            base = int(m.group(1))
            for k, name in enumerate(m.group(2).split()):
                table[base + k] = name[1:]
            continue
        m = FUNC.match(line)
        if m:
            current = m.group(1)
            sigs[current] = signature(m.group(2))
            calls[current] = set()
            continue
        if current is None:
            continue
        followed = not runtime(readable(current))
        for kind, callee in CALL.findall(line):
            if callee.startswith('invoke_') and callee in imports:
                # The callee's index is the wrapper's first argument: on
                # this line or the next one in the folded text.
                rest = line.split('$' + callee, 1)[1]
                const = CONST.match(rest) or (i + 1 < len(lines) and CONST.match(lines[i + 1]))
                params, results = sigs[callee]
                if const:
                    calls[current].add(('index', int(const.group(1))))
                elif followed:
                    calls[current].add(('sig', (params[1:], results)))
            else:
                calls[current].add(callee)
        if followed:
            for type_name in INDIRECT.findall(line):
                calls[current].add(('sig', types[type_name]))

    by_sig = {}
    for name in table.values():
        by_sig.setdefault(sigs.get(name), set()).add(name)

    def targets(callee):
        if isinstance(callee, str):
            return {callee}
        kind, what = callee
        if kind == 'index':
            return {table[what]} if what in table else set()
        return by_sig.get(what, set())

    missing = [w for w in waits if w not in imports]
    if missing:
        sys.exit('wait_paths: the module imports no %s' % ', '.join(missing))
    callers = {}
    for caller, callees in calls.items():
        for callee in callees:
            for target in targets(callee):
                callers.setdefault(target, set()).add(caller)
    reached = set()
    todo = list(waits)
    while todo:
        name = todo.pop()
        for caller in callers.get(name, ()):
            if caller not in reached:
                reached.add(caller)
                todo.append(caller)
    if not reached:
        sys.exit('wait_paths: no function calls %s' % ', '.join(waits))
    # On its way to the optimizer the list is comma-separated and a '.' reads
    # as a blank: both become the wildcard '*', which matches them (and at
    # worst a few more names, which are then instrumented too). A numbered
    # copy's suffix (name.6, name.6.1) becomes one '*' at the end: the
    # optimizer's matching fails on a '*' inside a pattern when a function
    # is named just what stands before it (name).
    def pattern(name):
        return re.sub(r'[,.]', '*', re.sub(r'(\.\d+)+$', '.', name))
    with open(out_file, 'w', encoding='utf-8') as out:
        for name in sorted(set(pattern(readable(n)) for n in reached)):
            out.write(name + '\n')


if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
