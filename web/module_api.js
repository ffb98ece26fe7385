// Appended to the module: Module.translate, the one call of the translator.
//
//   translate(source, {lineMarkers, bytes}) -> {assembly, console, status,
//                                               errorNumber, errorLine, errorMessage}
//
// source is a string (sent as UTF-8) or a Uint8Array of the source's bytes.
// The texts come back as strings, or as Uint8Arrays when bytes is true.
Module['translate'] = function (source, options) {
  options = options || {};
  var input = typeof source === 'string' ? new TextEncoder().encode(source) : source;
  var buffer = _malloc(input.length + 1);
  try {
    HEAPU8.set(input, buffer);
    var result = _vask_translate(buffer, input.length, options.lineMarkers ? 1 : 0) >> 2;
  } finally {
    _free(buffer);
  }
  var decoder = new TextDecoder();
  function text(index) {
    var bytes = HEAPU8.slice(HEAPU32[result + index], HEAPU32[result + index] + HEAPU32[result + index + 1]);
    return options.bytes ? bytes : decoder.decode(bytes);
  }
  return {
    assembly: text(0),
    console: text(2),
    errorMessage: text(4),
    status: HEAP32[result + 6],
    errorNumber: HEAP32[result + 7],
    errorLine: HEAPU32[result + 8],
  };
};
