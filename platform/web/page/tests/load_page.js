// Loads files of the page's script into node as the page joins them
// (web/bundle_page.py): in one scope, in the order given, their top-level
// declarations handed back by name. The files are plain scripts, not
// modules, so this is how node's tests reach them.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const DIR = path.join(__dirname, '..');
const DECLARATION = /^(?:const|let|class|function|async function)\s+([A-Za-z_$][\w$]*)/gm;

function loadPage(...names) {
  const texts = names.map((name) => fs.readFileSync(path.join(DIR, name), 'utf8'));
  const declared = texts.flatMap((text) => Array.from(text.matchAll(DECLARATION), (m) => m[1]));
  return new Function(`'use strict';\n${texts.join('\n')}\nreturn { ${declared.join(', ')} };`)();
}

module.exports = { loadPage };
