// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "settings/config.h"

#include "comun/archivo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace {

const QString CIUDAD = QStringLiteral("ciudad");
const QString GEOMETRY = QStringLiteral("geometry");

bool es_entero(const QJsonValue &valor)
{
    if (!valor.isDouble())
        return false;
    const double numero = valor.toDouble();
    return std::trunc(numero) == numero && numero >= std::numeric_limits<int>::min()
           && numero <= std::numeric_limits<int>::max();
}

// Beyond any desktop (X11 counts positions in 16 bits), yet small enough that
// QRect's arithmetic never overflows and no backing store takes gigabytes.
constexpr int POSICION_MAXIMA = 32767;
constexpr int LADO_MAXIMO = 16384;

bool entre(int valor, int minimo, int maximo)
{
    return valor >= minimo && valor <= maximo;
}

bool es_geometria(const QJsonValue &valor)
{
    if (!valor.isArray())
        return false;
    const QJsonArray lista = valor.toArray();
    if (lista.size() != 4)
        return false;
    for (const QJsonValue elemento : lista) {
        if (!es_entero(elemento))
            return false;
    }
    return entre(lista.at(0).toInt(), -POSICION_MAXIMA, POSICION_MAXIMA)
           && entre(lista.at(1).toInt(), -POSICION_MAXIMA, POSICION_MAXIMA)
           && entre(lista.at(2).toInt(), 1, LADO_MAXIMO)
           && entre(lista.at(3).toInt(), 1, LADO_MAXIMO);
}

} // namespace

QJsonObject parsear_config(const QByteArray &bytes)
{
    // Qt's reader skips a byte-order mark; the settings file must not have one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {};
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !documento.isObject())
        return {};

    QJsonObject config = documento.object();
    if (config.contains(GEOMETRY) && !es_geometria(config.value(GEOMETRY)))
        config.insert(GEOMETRY, QJsonArray{200, 200, 500, 750});
    if (config.contains(CIUDAD) && !config.value(CIUDAD).isString())
        config.remove(CIUDAD);
    return config;
}

QJsonObject leer_config(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return parsear_config(archivo.readAll());
}

ValoresInicio valores_inicio(const QJsonObject &config)
{
    ValoresInicio valores;
    valores.ciudad = config.value(CIUDAD).toString(QStringLiteral("Cordoba"));
    if (config.contains(GEOMETRY)) {
        const QJsonArray g = config.value(GEOMETRY).toArray();
        valores.geometria = QRect(g.at(0).toInt(), g.at(1).toInt(), g.at(2).toInt(),
                                  g.at(3).toInt());
    }
    return valores;
}

QByteArray config_json(const QString &ciudad, const QRect &geometria)
{
    // QJsonObject keeps its keys sorted, which puts "ciudad" before "geometry".
    const QJsonObject config{
        {CIUDAD, ciudad},
        {GEOMETRY, QJsonArray{geometria.x(), geometria.y(), geometria.width(), geometria.height()}},
    };
    QByteArray json = QJsonDocument(config).toJson(QJsonDocument::Indented);
    json.chop(1); // the file ends at the closing brace
    return texto_para_disco(QString::fromUtf8(json));
}
