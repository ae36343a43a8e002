// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QJsonDocument>
#include <QString>

#include <optional>

// The text values of one update, as the service sent them.
struct DatosClima
{
    QString location;
    QString condition;
    QString temp;
    QString feels_like;
    QString dew_point;
    QString humidity;
    QString wind;
    QString visibility;
    QString barometer;
    QString uv;
    QString sunrise;
    QString sunset;
    QString icono;
    QString contenido_texto; // the twelve-line details text
};

// A j1 document read into DatosClima, or the reason it could not be.
struct LecturaClima
{
    std::optional<DatosClima> datos;
    QString error;
};

LecturaClima leer_datos_clima(const QJsonDocument &data, const QString &ciudad);

// One emoji for a condition text.
QString obtener_icono_clima(const QString &condition_text);

// The city as shown: first character in title case, the rest in lower case.
QString capitalizar(const QString &ciudad);

QString texto_detalles(const DatosClima &datos);
