// Appended to the module: Module.translate, the one call of the translator.
//
//   translate(source, {lineMap, warnings, bytes}) ->
//     {assembly, console, status, errorNumber, errorLine, errorMessage, errorShown, origins, warnings}
//
// source is a string (sent as UTF-8) or a Uint8Array of the source's bytes.
// The texts come back as strings, or as Uint8Arrays when bytes is true. The
// assembly is the plain run's in every case. With lineMap, origins holds the
// source line (from 1; 0 for none) of each line of the assembly; with
// warnings, warnings holds the run's warnings as {line, text}, text as
// standard error would show it. Otherwise both are empty. errorShown is the
// error as the page shows it: at its line counted by line ends ("" without).
Module['translate'] = function (source, options) {
  options = options || {};
  var input = typeof source === 'string' ? new TextEncoder().encode(source) : source;
  var flags = (options.lineMap ? 1 : 0) | (options.warnings ? 2 : 0);
  var buffer = _malloc(input.length + 1);
  try {
    HEAPU8.set(input, buffer);
    var result = _vask_translate(buffer, input.length, flags) >> 2;
  } finally {
    _free(buffer);
  }
  var decoder = new TextDecoder();
  function text(address, length) {
    var bytes = HEAPU8.slice(address, address + length);
    return options.bytes ? bytes : decoder.decode(bytes);
  }
  function field(index) {
    return text(HEAPU32[result + index], HEAPU32[result + index + 1]);
  }
  var originsAt = HEAPU32[result + 11] >> 2;
  var warnings = [];
  for (var i = 0, at = HEAPU32[result + 13] >> 2; i < HEAPU32[result + 14]; i++, at += 3) {
    warnings.push({ line: HEAPU32[at], text: text(HEAPU32[at + 1], HEAPU32[at + 2]) });
  }
  return {
    assembly: field(0),
    console: field(2),
    errorMessage: field(4),
    errorShown: field(6),
    status: HEAP32[result + 8],
    errorNumber: HEAP32[result + 9],
    errorLine: HEAPU32[result + 10],
    origins: HEAPU32.slice(originsAt, originsAt + HEAPU32[result + 12]),
    warnings: warnings,
  };
};
