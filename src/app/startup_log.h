#pragma once

#include <QLoggingCategory>

// Start-up timing; off unless enabled with QT_LOGGING_RULES="korvalin.startup.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
