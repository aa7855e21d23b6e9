'use strict';
/* exported pageweld_program */
/* global pageweld_wasi, pageweld_wasm */
// The program: pageweld's WebAssembly, which pageweld-wasm.js holds as
// text, compiled once when the page loads, and its loader pageweld-web.js,
// which runs a fresh instance of it for every build over files in memory,
// so that nothing carries over from an earlier one. A build puts the dumps
// into the working directory of its instance and runs the program with the
// model's option, as the command line does.
const pageweld_program = (() => {
  // The program's bytes from the base64 text of pageweld-wasm.js, without a
  // function called for each byte (bench/decode.js times the ways).
  function wasm_bytes(text) {
    if (typeof Uint8Array.fromBase64 === 'function') {
      return Uint8Array.fromBase64(text);
    }
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i += 1) {
      bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
  }

  // Compiles the program. Gives { module }, or { problem }: the words of
  // what keeps the page from running it (RULES makes them, for the page
  // made into one file where ONE_FILE).
  function load(rules, one_file) {
    if (typeof WebAssembly !== 'object') {
      return Promise.resolve({ problem: rules.word('no_wasm') });
    }
    const missing = [
      ['pageweld-web.js', typeof pageweld_wasi === 'object'],
      ['pageweld-wasm.js', typeof pageweld_wasm === 'string'],
    ].filter(([, here]) => !here).map(([file]) => file);
    if (missing.length > 0) {
      return Promise.resolve({ problem: rules.missing_program(missing, one_file) });
    }
    return Promise.resolve().then(() => WebAssembly.compile(wasm_bytes(pageweld_wasm)))
      .then((module) => ({ module }), (error) => ({ problem: rules.damaged_program(error, one_file) }));
  }

  // Runs the compiled MODULE once with OPTION on CONTENTS ([{ dump, bytes
  // }]), in an instance of its own. Gives the exit status, the lines the
  // program said, and the bytes of IMAGE after a success (else null).
  async function run(module, option, image, contents) {
    const files = pageweld_wasi.memory_files(contents.map(({ dump, bytes }) => [dump, bytes]));
    const status = await pageweld_wasi.run(module, ['pageweld', `-${option}`], files);
    return { status, line: files.said(), image: status === 0 ? files.bytes(image) : null };
  }

  return { load, run };
})();
