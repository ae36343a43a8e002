// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QString>

#include <optional>

// The place the service answered for: its nearest_area.
struct Lugar
{
    QString nombre;
    QString region;
    QString pais;
};

// One forecast day the service sent whole: its numbers as whole numbers in text
// ("07" reads "7"), as the tooltip shows them.
struct DiaPronostico
{
    QDate fecha;
    QString min;
    QString max;
    QString lluvia; // the highest chance of rain among the day's hours
};

// Everything one update read from the service's answer: the window and every
// file take it from here, never from the document again.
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

    // What the service says beyond the display; none of it makes an update fail.
    QDateTime actualizado;              // when the answer was read, local time
    std::optional<QDateTime> observado; // the service's observation, in UTC
    std::optional<Lugar> lugar;
    QList<DiaPronostico> pronostico; // up to three days
};

// A j1 document read into DatosClima, or the reason it could not be.
struct LecturaClima
{
    std::optional<DatosClima> datos;
    QString error;
};

// `ahora` is the update's time; a bare observation time is placed on its day.
LecturaClima leer_datos_clima(const QJsonDocument &data, const QString &ciudad,
                              const QDateTime &ahora = QDateTime::currentDateTime());

// One emoji for a condition text.
QString obtener_icono_clima(const QString &condition_text);

// The city as shown: first character in title case, the rest in lower case.
QString capitalizar(const QString &ciudad);

QString texto_detalles(const DatosClima &datos);
