// Date entry: the messages its checks give.
#pragma once

#include <QString>

namespace kalvenrum {

// The answer to a date question is no date.
QString BadDateMessage();

}  // namespace kalvenrum
