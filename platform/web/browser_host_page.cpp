/*
 * Passes the between-levels state to the page's JavaScript handler, doing nothing when the page
 * has set none.
 */
#include "platform/web/browser_host_page.h"

#include <emscripten.h>

namespace platform {
namespace {

EM_JS(void, tessaro_between_levels, (int between), {
    if (Module['onBetweenLevels']) Module['onBetweenLevels'](!!between);
});

}  // namespace

void BrowserHostPage::SetBetweenLevels(bool between) { tessaro_between_levels(between ? 1 : 0); }

}  // namespace platform
