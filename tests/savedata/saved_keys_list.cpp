// Prints the saved keys, one a line: field, section, key, fallback, separated by tabs. The
// end-to-end run finds the values it checks on disk through it.
#include "savedata/saved_keys.h"

#include <iostream>

int main()
{
    for (const SavedKey& k : kSavedKeys)
        std::cout << k.name << '\t' << k.section << '\t' << k.key << '\t' << k.fallback << '\n';
}
