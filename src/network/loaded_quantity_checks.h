#pragma once

// The quantities a reader works out from a file's values (a pump's heads and
// a component's losses turned into the zone fluid's, a fixed loss of an older
// layout turned from bar into m of water, the other kinds of a flow): a value
// near the largest real, taken as it stands, can overflow in the conversion,
// and a file whose conversions do not give numbers is a damaged one, like a
// file holding such a value itself. The system file's and the defaults file's
// readers refuse them alike.

#include <initializer_list>
#include <string>
#include <utility>

#include "items/pipe.h"

namespace corvane {

using TNamedValue = std::pair<const char*, double>;

// The name of the first value of the list that is not finite; empty when
// every one is.
std::string FirstNonFinite(std::initializer_list<TNamedValue> values);

// A pipe whose pump or component holds a quantity that is not finite makes
// its file a damaged one: raises EFieldReadError naming the pipe at `Place`,
// the item and the field ("Pipe 3, P3, component: the fixed loss is too large
// to be worked with in the zone's fluid.").
void RefuseQuantitiesNotNumbers(const TPipe& Pipe, const std::string& Place);
// The same for the default pipe of a file's configuration options, named as
// its record is ("Configuration options, default pipe, Main, component: ...").
void RefuseDefaultPipeQuantitiesNotNumbers(const TPipe& DefaultPipe);

}  // namespace corvane
