// The toolkit's own texts (stock buttons, context menus) in Japanese, as the game's are.
#pragma once

class QCoreApplication;

// Installs Qt's Japanese translation of its own texts; false when it is not installed
// (then the toolkit's few texts stay English).
bool load_toolkit_texts(QCoreApplication& app);
