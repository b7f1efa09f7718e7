#pragma once

namespace host {

// In a browser the store's folder is a copy in memory of a folder kept in IndexedDB (the
// page loads it before the game starts): after every write of the preferences it is copied
// back, so progress outlives a reload and a closed tab.
void keepSavesInBrowser();

} // namespace host
