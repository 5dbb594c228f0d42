// Starts the page's WebAssembly module as soon as the page is read. The
// module's code is in the page itself, compressed (zlib) and base64-encoded,
// in a block that is not a script (#ondaviva-module, put in just before this
// script by web/assemble_page.py): the script parser never reads it and it
// takes a third of the module's size. This script, before the program's own,
// has a worker decode, inflate and compile it (the browser's own inflating
// would otherwise run on the page's thread) while the page's thread reads
// and runs the program's script, which (emscripten's
// Module, given its instantiateWasm here) instantiates the compiled module
// when it is ready. Without a worker the page's thread inflates what the
// browser decodes and compiles. A browser that cannot fetch a data: address decodes it
// here; one without DecompressionStream inflates it here; one without
// streaming compilation compiles the inflated code at once. A Module set
// before the page ran (by an embedding test, say) is kept.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.instantiateWasm = (function () {
  'use strict';
  var block = document.getElementById('ondaviva-module');
  var text = block.textContent;
  block.remove(); // the text is kept here as long as it is needed
  var inflates = typeof DecompressionStream === 'function' && typeof Response === 'function';

  function packedBytes() {
    var bytes = atob(text);
    var packed = new Uint8Array(bytes.length);
    for (var i = 0; i < bytes.length; i++) packed[i] = bytes.charCodeAt(i);
    return packed;
  }
  function packedResponse() {
    return fetch('data:application/octet-stream;base64,' + text)
      .catch(function () { return new Response(packedBytes()); });
  }
  function inflated(response) {
    return response.body.pipeThrough(new DecompressionStream('deflate'));
  }
  function compileWhole() {
    var code = inflates
      ? packedResponse().then(function (r) { return new Response(inflated(r)).arrayBuffer(); })
      : Promise.resolve(inflateRaw(packedBytes().subarray(2))); // past the zlib header
    return code.then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  function compileStreaming() {
    return packedResponse().then(function (r) {
      return WebAssembly.compileStreaming(
        new Response(inflated(r), { headers: { 'Content-Type': 'application/wasm' } }));
    });
  }
  // The same in a worker of its own: the page's thread, busy with the
  // program's script, neither decodes nor inflates.
  var WORKER = 'onmessage = function (e) {\n' +
    '  fetch("data:application/octet-stream;base64," + e.data).then(function (r) {\n' +
    '    return WebAssembly.compileStreaming(new Response(r.body.pipeThrough(new DecompressionStream("deflate")),\n' +
    '      { headers: { "Content-Type": "application/wasm" } }));\n' +
    '  }).then(function (m) { postMessage(m); }, function (err) { postMessage(String(err)); });\n' +
    '};\n';
  function compileInWorker() {
    return new Promise(function (resolve, reject) {
      var address = URL.createObjectURL(new Blob([WORKER], { type: 'text/javascript' }));
      var worker = new Worker(address);
      function done() { worker.terminate(); URL.revokeObjectURL(address); }
      worker.onmessage = function (e) {
        done();
        if (e.data instanceof WebAssembly.Module) resolve(e.data); else reject(new Error(String(e.data)));
      };
      worker.onerror = function (e) { e.preventDefault(); done(); reject(new Error('the worker failed')); };
      worker.postMessage(text);
    });
  }
  var streams = inflates && typeof WebAssembly.compileStreaming === 'function';
  var compiled = streams && typeof Worker === 'function' && typeof URL.createObjectURL === 'function'
    ? compileInWorker().catch(compileStreaming).catch(compileWhole)
    : streams ? compileStreaming().catch(compileWhole) : compileWhole();
  compiled.then(function () { text = null; }, function () {}); // a failure is told below

  return function (imports, receive) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        receive(instance, module);
      });
    }).catch(function (e) { abort('the module could not be started: ' + e); });
    return {};
  };
})();

// Inflates raw deflate data (RFC 1951), for browsers that cannot: a plain
// decoder after the canonical Huffman codes' definition, one bit at a time.
function inflateRaw(input) {
  'use strict';
  var LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83,
    99, 115, 131, 163, 195, 227, 258];
  var LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  var DISTANCE_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  var DISTANCE_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11,
    12, 12, 13, 13];
  var ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  var out = new Uint8Array(input.length * 4), size = 0;
  var at = 0, byte = 0, left = 0;
  function fail(what) { throw new Error('inflate: ' + what); }
  function bits(n) {
    var value = 0;
    for (var i = 0; i < n; i++) {
      if (!left) {
        if (at >= input.length) fail('the data ends early');
        byte = input[at++];
        left = 8;
      }
      value |= (byte & 1) << i;
      byte >>= 1;
      left--;
    }
    return value;
  }
  function room(n) {
    if (size + n <= out.length) return;
    var bigger = new Uint8Array(Math.max(out.length * 2, size + n));
    bigger.set(out.subarray(0, size));
    out = bigger;
  }
  // A code from its lengths: how many codes of each length, and the symbols
  // in code order.
  function code(lengths) {
    var count = new Uint16Array(16), offset = new Uint16Array(16), symbol = new Uint16Array(lengths.length);
    for (var i = 0; i < lengths.length; i++) count[lengths[i]]++;
    for (var len = 1; len < 15; len++) offset[len + 1] = offset[len] + count[len];
    for (i = 0; i < lengths.length; i++) if (lengths[i]) symbol[offset[lengths[i]]++] = i;
    return { count: count, symbol: symbol };
  }
  function decode(h) {
    var value = 0, first = 0, index = 0;
    for (var len = 1; len < 16; len++) {
      value |= bits(1);
      var count = h.count[len];
      if (value - first < count) return h.symbol[index + value - first];
      index += count;
      first = (first + count) << 1;
      value <<= 1;
    }
    return fail('a bad code');
  }
  function codes(lengthCode, distanceCode) {
    for (;;) {
      var symbol = decode(lengthCode);
      if (symbol < 256) {
        room(1);
        out[size++] = symbol;
      } else if (symbol === 256) {
        return;
      } else {
        symbol -= 257;
        if (symbol >= 29) fail('a bad length');
        var length = LENGTH_BASE[symbol] + bits(LENGTH_EXTRA[symbol]);
        var d = decode(distanceCode);
        if (d >= 30) fail('a bad distance');
        var distance = DISTANCE_BASE[d] + bits(DISTANCE_EXTRA[d]);
        if (distance > size) fail('a distance too far back');
        room(length);
        for (var k = 0; k < length; k++, size++) out[size] = out[size - distance];
      }
    }
  }
  var fixedLength = null, fixedDistance = null;
  var last;
  do {
    last = bits(1);
    var type = bits(2);
    if (type === 0) {
      left = 0; // the rest of the byte
      if (at + 4 > input.length) fail('the data ends early');
      var n = input[at] | (input[at + 1] << 8);
      at += 4;
      if (at + n > input.length) fail('the data ends early');
      room(n);
      out.set(input.subarray(at, at + n), size);
      size += n;
      at += n;
    } else if (type === 1) {
      if (!fixedLength) {
        var lengths = new Uint8Array(288);
        for (var i = 0; i < 288; i++) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        fixedLength = code(lengths);
        fixedDistance = code(new Uint8Array(30).fill(5));
      }
      codes(fixedLength, fixedDistance);
    } else if (type === 2) {
      var nlen = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4;
      var codeLengths = new Uint8Array(19);
      for (i = 0; i < ncode; i++) codeLengths[ORDER[i]] = bits(3);
      var lengthsCode = code(codeLengths);
      var all = new Uint8Array(nlen + ndist);
      for (i = 0; i < nlen + ndist;) {
        var symbol = decode(lengthsCode);
        if (symbol < 16) {
          all[i++] = symbol;
          continue;
        }
        var repeat, value = 0;
        if (symbol === 16) {
          if (!i) fail('a repeat with nothing before it');
          value = all[i - 1];
          repeat = 3 + bits(2);
        } else {
          repeat = symbol === 17 ? 3 + bits(3) : 11 + bits(7);
        }
        if (i + repeat > nlen + ndist) fail('too many lengths');
        while (repeat--) all[i++] = value;
      }
      codes(code(all.subarray(0, nlen)), code(all.subarray(nlen)));
    } else {
      fail('a bad block type');
    }
  } while (!last);
  return out.slice(0, size);
}
