# Writes the bytes of the .res image RES as a C++ array into OUT, with a static registration of
# the image with the platform layer's resource calls. Run by tallimo_add_resources.
file(READ ${RES} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
       "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(name ${RES} NAME)
file(WRITE ${OUT}.tmp
"// Generated from ${name}; do not edit.
#include \"platform/resources/resource_image.h\"

#include <cstddef>
#include <span>

namespace {

alignas(8) const unsigned char image[] = {
${bytes}
};

[[maybe_unused]] const bool registered = register_resource_image(std::as_bytes(std::span(image)));

}  // namespace
")
file(RENAME ${OUT}.tmp ${OUT})
