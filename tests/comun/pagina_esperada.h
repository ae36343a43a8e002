// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>
#include <QString>

// clima.html byte for byte around a details text that is already escaped,
// written out here rather than built the way the program builds it.
inline QByteArray pagina_esperada(const QString &detalles_escapados)
{
    return QByteArrayLiteral(
               "<!DOCTYPE html>\n"
               "<html>\n"
               "<head>\n"
               "<meta charset=\"utf-8\">\n"
               "<style>\n"
               "    body {\n"
               "        background-color: #1a1a1a;\n"
               "        color: #f0f0f0;\n"
               "        font-family: 'Segoe UI', Tahoma, Geneva, Verdana, sans-serif;\n"
               "        padding: 15px;\n"
               "    }\n"
               "    pre {\n"
               "        font-size: 15px;\n"
               "        line-height: 1.5;\n"
               "        font-weight: bold;\n"
               "    }\n"
               "</style>\n"
               "</head>\n"
               "<body>\n"
               "<pre>")
           + detalles_escapados.toUtf8()
           + QByteArrayLiteral("</pre>\n"
                               "</body>\n"
                               "</html>");
}
