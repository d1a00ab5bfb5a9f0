#include "app/startup_log.h"

Q_LOGGING_CATEGORY(lcStartup, "korvalin.startup", QtWarningMsg)
