#!/usr/bin/env bash
# bench/page-soak.sh [SEEDS] [FIRST]
# The long page soak: SEEDS (default 300) seeded random key scripts from seed
# FIRST (default 1000), longer than those of the browser test web.soak (up to
# five passes, walks of up to 150 samples a step, up to four beeps), each
# typed into build-web/ondaviva.html through #keys= and run by the runner;
# prints every script whose end in the page differs from the runner's (exit
# code, or final picture pixel for pixel while the program waits) with its
# seed, then a summary. Exit 1 when any differs. Builds the page (web/build.sh)
# and the runner (build/, configured if missing) first; needs web/node_modules
# (npm ci in web/) and Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
SEEDS=${1:-300}
FIRST=${2:-1000}
web/build.sh >/dev/null
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ondaviva-headless -j"${JOBS:-4}" >/dev/null
SEEDS=$SEEDS FIRST=$FIRST node - <<'JS'
'use strict';
const path = require('node:path');
const { chromium } = require(path.resolve('web/node_modules/playwright-core'));
const { soak } = require(path.resolve('web/soak.js'));
(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.ONDAVIVA_CHROMIUM || '/usr/bin/chromium',
    args: process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  const first = Number(process.env.FIRST), count = Number(process.env.SEEDS);
  const ends = {};
  let differing = 0, keys = 0;
  const started = Date.now();
  for (let seed = first; seed < first + count; seed++) {
    const { script, code, faults } = await soak(browser, 'file://' + path.resolve('build-web/ondaviva.html'),
      path.resolve('build/ondaviva-headless'), seed, { passes: 5, walk: 150, beeps: 4 });
    ends[code] = (ends[code] || 0) + 1;
    keys += script.length;
    if (faults.length) {
      differing++;
      console.log(`seed ${seed}: ${faults.join('; ')}\n  script: ${JSON.stringify(script)}`);
    }
  }
  await browser.close();
  const byEnd = Object.entries(ends).map(([c, n]) => `${n} exit ${c}`).join(', ');
  console.log(`page soak: ${count} scripts (${byEnd}; ${keys} characters of script) in ` +
    `${((Date.now() - started) / 1000).toFixed(0)} s; ${differing} differ from the runner`);
  process.exit(differing ? 1 : 0);
})();
JS
