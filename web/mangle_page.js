// Shortens the names inside the page's script (web/bundle_page.py's output):
// its local names become one or two letters, its properties and its one
// global (createPage) stay as written; emscripten's own optimizer then only
// drops the blanks. Uses the parser and the printer emscripten itself uses.
// Usage: node mangle_page.js TERSER_JS IN OUT
'use strict';
const fs = require('node:fs');
const acorn = require('acorn');
const terser = require(process.argv[2]);

const code = fs.readFileSync(process.argv[3], 'utf8');
const ast = terser.AST_Node.from_mozilla_ast(acorn.parse(code, { ecmaVersion: 'latest' }));
ast.figure_out_scope();
ast.compute_char_frequency();
ast.mangle_names({ toplevel: false });
fs.writeFileSync(process.argv[4] + '.tmp', ast.print_to_string({ beautify: false }) + '\n');
fs.renameSync(process.argv[4] + '.tmp', process.argv[4]);
