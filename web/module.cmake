# The playground's translator: the library compiled to WebAssembly by
# Emscripten into one file, vask.js, with the .wasm embedded, loadable by the
# page and by node. tests/web/CMakeLists.txt includes this in the build that
# tools/build-web.sh configures.
set(VASK_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
add_executable(vask_web ${VASK_WEB_DIR}/vask_web.cpp)
target_link_libraries(vask_web PRIVATE vask_core)
set_target_properties(vask_web PROPERTIES OUTPUT_NAME vask SUFFIX .js)
target_link_options(vask_web PRIVATE
  -sSINGLE_FILE=1 -sMODULARIZE=1 -sEXPORT_NAME=createVask -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_malloc,_free,_vask_translate
  "--post-js=${VASK_WEB_DIR}/module_api.js")
set_property(TARGET vask_web APPEND PROPERTY LINK_DEPENDS ${VASK_WEB_DIR}/module_api.js)
