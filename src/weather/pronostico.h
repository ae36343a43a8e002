// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "weather/reporte.h"

#include <QJsonObject>
#include <QString>
#include <QTimeZone>

#include <optional>

// The document's observation time, sent in UTC on a twelve-hour clock without
// a date, placed on the day of `ahora_utc`; none when it lacks it or it is malformed.
std::optional<QDateTime> leer_observacion(const QJsonObject &raiz, const QDateTime &ahora_utc);

// The forecast days that the document holds whole, at most three, in its order.
QList<DiaPronostico> leer_pronostico(const QJsonObject &raiz);

// "Lugar del servicio: Cordoba, Cordoba, Argentina", the parts it has.
QString linea_lugar(const Lugar &lugar);

// The card's tooltip: the line of the last update, then the place the service
// answered for, the observation time and one line per forecast day, such as
// "Mañana: 12–20 °C, lluvia 80 %"; `hoy` is the local date.
QString texto_tooltip_tarjeta(const QString &ultima_actualizacion, const DatosClima &datos,
                              const QDate &hoy, const QTimeZone &zona);
