# Turns the module's resource files into one C++ source that registers them with the platform's
# resource registry when the module is loaded. Inputs: OUT (the source to write), ROOT (the
# resource folder, to name files relative to it) and FILES (the files, ';'-separated).
set(_body "")
set(_table "")
set(_index 0)
foreach(_file IN LISTS FILES)
    file(READ ${_file} _hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
    file(RELATIVE_PATH _name ${ROOT} ${_file})
    string(APPEND _body "const unsigned char kData${_index}[] = {${_bytes}0};\n")
    string(APPEND _table "    {\"${_name}\", reinterpret_cast<const char*>(kData${_index}), sizeof(kData${_index}) - 1},\n")
    math(EXPR _index "${_index} + 1")
endforeach()
if(_index EQUAL 0)
    set(_table "    {\"(none)\", \"\", 0},\n")
endif()
set(_text "// Generated from the module's resource files; do not edit.
#include \"platform/resources.h\"
#include \"resources/module_resources.h\"

namespace {
${_body}
const platform::ResourceBlob kBlobs[] = {
${_table}};

// Registers the module's resources as the module is loaded and forgets them as it is unloaded.
struct Registrar {
    Registrar() { kwr::RegisterModuleResources(); }
    ~Registrar() { platform::UnregisterResourceBlobs(kBlobs); }
} g_registrar;
} // namespace

namespace kwr {
void RegisterModuleResources() {
    platform::RegisterResourceBlobs(kBlobs, sizeof(kBlobs) / sizeof(kBlobs[0]));
}
} // namespace kwr
")
# Only touch the output when it changes, so an unchanged set of files causes no rebuild.
if(EXISTS ${OUT})
    file(READ ${OUT} _old)
    if(_old STREQUAL _text)
        return()
    endif()
endif()
file(WRITE ${OUT} "${_text}")
