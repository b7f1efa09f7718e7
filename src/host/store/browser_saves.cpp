#include "host/store/browser_saves.hpp"

#include <emscripten.h>

#include "host/store/preferences.hpp"

namespace host {

namespace {
// One copy at a time: writes during a copy are taken by one more copy after it.
void copyToIndexedDb()
{
    EM_ASM({
        const saves = Module.skyvaleSaves || (Module.skyvaleSaves = {busy : false, again : false});
        if (saves.busy) {
            saves.again = true;
            return;
        }
        const copy = () => {
            saves.busy = true;
            saves.again = false;
            FS.syncfs(false, error => {
                saves.busy = false;
                if (error) console.error('ERROR: saves could not be stored in the browser: ' + error);
                else if (saves.again) copy();
            });
        };
        copy();
    });
}
} // namespace

void keepSavesInBrowser() { Preferences::afterEveryWrite(copyToIndexedDb); }

} // namespace host
