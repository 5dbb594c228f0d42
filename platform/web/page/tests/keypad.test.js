// The keypad's answer keys: the pair the continue question shows.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { answerPair } = require('./load_page').loadPage('keypad.js');

test('the pair is read from the question as each language writes it', () => {
  const cases = [
    ['Vuoi continuare ? (S/N) : ', ['S', 'N']],
    ['Do you want to continue? (Y/N): ', ['Y', 'N']],
    ['Voulez-vous continuer ? (O/N) : ', ['O', 'N']],
    ['Doriți să continuați? (D/N): ', ['D', 'N']],
    ['Dëshironi të vazhdoni? (P/J): ', ['P', 'J']],
    ['Бажаєте продовжити? (Т/Н): ', ['Т', 'Н']],
    ['Czy kontynuować? (T/N): ', ['T', 'N']],
    // No pair, or something else in brackets: the program's own S and N.
    ['Continuare: ', ['S', 'N']],
    ['Continuare (1 o 2): ', ['S', 'N']],
    [undefined, ['S', 'N']],
  ];
  for (const [question, pair] of cases) assert.deepEqual(answerPair(question), pair, question);
});
