#pragma once

#include <QString>

namespace forms {

// Where users are sent when something goes wrong; both programs show the same ones.
inline const QString SupportSiteAddress = QStringLiteral("https://zorvin.example.org/forum");
inline const QString SupportMailAddress = QStringLiteral("support@zorvin.example.org");

// Shown by both programs when a test folder cannot be read.
inline QString LoadErrorMessage()
{
    return QStringLiteral("Ошибка загрузки теста! Попробуйте ещё или обратитесь по адрессу ") + SupportMailAddress;
}

}  // namespace forms
