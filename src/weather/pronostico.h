// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <QTimeZone>

// "Observación del servicio: HH:mm", the document's observation time (sent in
// UTC) in `zona`; an empty text when the document lacks it or it is malformed.
QString linea_observacion(const QJsonDocument &data, const QDateTime &ahora_utc,
                          const QTimeZone &zona);

// One line per forecast day that the document holds whole, such as
// "Mañana: 12–20 °C, lluvia 80 %"; `hoy` is the local date.
QStringList lineas_pronostico(const QJsonDocument &data, const QDate &hoy);

// The card's tooltip: the line of the last update, then the observation time
// and the forecast lines that the document allows.
QString texto_tooltip_tarjeta(const QString &ultima_actualizacion, const QJsonDocument &data,
                              const QDate &hoy, const QDateTime &ahora_utc, const QTimeZone &zona);
