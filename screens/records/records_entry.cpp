// The library's one entry: the game calls it, by name, the first time a record window opens.
#include "screens/records/records_request.h"
#include "screens/records/records_windows.h"

extern "C" Q_DECL_EXPORT QWidget* zanmato_open_records(const RecordsRequest& request)
{
    if (request.which == RecordsWindow::past_players)
        return new PastPlayersWindow(request);
    return new GrowthWindow(request);
}

// The type the game calls through must be the one defined here.
static_assert(std::is_same_v<decltype(&zanmato_open_records), OpenRecordsFunction>);
