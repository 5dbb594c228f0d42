// Shortens the names inside the page's script (web/bundle_page.py's output):
// its local names become one or two letters, its properties and its one
// global (createPage) stay as written; emscripten's own optimizer then only
// drops the blanks. Uses the parser and the printer emscripten itself uses.
// With --keep NAME,..., the names of the script's top level are shortened
// too, but those named: so the module's whole script (emscripten's code,
// whose top-level names only it uses, with the page's) keeps only the
// globals other scripts reach (Module, the loader's abort, createPage, the
// views of the module's memory) and the names the page's assembly reads the
// module's wiring by.
// Usage: node mangle_page.js TERSER_JS IN OUT [--keep NAME,...]
'use strict';
const fs = require('node:fs');
const acorn = require('acorn');
const terser = require(process.argv[2]);

const code = fs.readFileSync(process.argv[3], 'utf8');
let keep = process.argv[5] === '--keep' ? process.argv[6].split(',') : null;
// The page's assembly reads the module's wiring from the script by these
// names (web/assemble_page.py, module_wiring): the table of the imports,
// each import's own name, and where the memory, the table and the
// constructors are taken.
const imports = /\basmLibraryArg=\{([^}]*)\}/.exec(code);
if (keep && imports) {
  keep = keep.concat(['asmLibraryArg', 'wasmMemory', 'wasmTable', 'addOnInit'],
    Array.from(imports[1].matchAll(/:([\w$]+)/g), (m) => m[1]));
}
const ast = terser.AST_Node.from_mozilla_ast(acorn.parse(code, { ecmaVersion: 'latest' }));
ast.figure_out_scope();
ast.compute_char_frequency();
ast.mangle_names(keep ? { toplevel: true, reserved: keep } : { toplevel: false });
// (Keys as written, quoted, where the wiring is read.)
fs.writeFileSync(process.argv[4] + '.tmp', ast.print_to_string({ beautify: false, keep_quoted_props: true }) + '\n');
fs.renameSync(process.argv[4] + '.tmp', process.argv[4]);
