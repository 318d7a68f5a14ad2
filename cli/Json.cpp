#include "cli/Json.h"

void writeJsonObject(std::ostream& out, const Json& value)
{
    out << value.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
}
