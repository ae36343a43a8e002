// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/archivos_reporte.h"

#include "comun/archivo.h"

namespace {

// Only what HTML needs inside an element; quotation marks stay as they are.
QString escapar(const QString &texto)
{
    QString escapado;
    // A lower bound only: each escaped character makes the text grow past it.
    escapado.reserve(texto.size());
    // One pass over the input, so the ampersand that an escape brings in is never escaped again:
    // "a<b&c" becomes "a&lt;b&amp;c".
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'&':
            escapado += QLatin1String("&amp;");
            break;
        case u'<':
            escapado += QLatin1String("&lt;");
            break;
        case u'>':
            escapado += QLatin1String("&gt;");
            break;
        default:
            escapado += c;
        }
    }
    return escapado;
}

} // namespace

// The text goes between the pre tags with nothing added around it, so its own line breaks and runs
// of spaces show as they are.
QString pagina_html(const QString &contenido_texto)
{
    return QLatin1String("<!DOCTYPE html>\n"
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
           + escapar(contenido_texto)
           + QLatin1String("</pre>\n"
                           "</body>\n"
                           "</html>");
}

QString escribir_archivos_reporte(const DatosClima &datos, const QDir &carpeta)
{
    // All three contents are built before the first write, and the array's order is the order of
    // writing. A temp of "21" gives "21°C"; the degree sign takes two bytes in UTF-8, which a
    // Latin-1 literal would turn into two characters.
    const std::pair<QString, QString> archivos[] = {
        {CLIMA_HTML, pagina_html(datos.contenido_texto)},
        {TEMP_FILE, datos.temp + QString::fromUtf8("°C")},
        {HUM_FILE, datos.humidity + u'%'},
    };
    for (const auto &[nombre, contenido] : archivos) {
        // Nothing is rolled back: when temperatura.txt fails, the new clima.html stays and
        // humedad.txt is not touched. Not const, so that the return can move it.
        QString error = escribir_archivo(carpeta.filePath(nombre), texto_para_disco(contenido));
        if (!error.isEmpty())
            return error;
    }
    return {};
}
