// Events are header-only templates; this unit keeps the module a library target.
#include "platform/events/event.h"
