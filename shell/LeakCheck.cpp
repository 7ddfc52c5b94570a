#include "shell/LeakCheck.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>

namespace shell {

void keepLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void*) {
            // Opening it again with these flags only marks it; the handle is never closed.
            if (library->dlpi_name && *library->dlpi_name) {
                dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace shell
