// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// A j1 document for a sunny 23 °C day, with the forecast for it and the two
// days after it: what the test service answers unless told otherwise, and
// what each report test changes one member of.
QByteArray documento_j1();

// The document with the member at `camino` (member names and array indexes,
// "weather/0/astronomy") replaced by `valor`, or removed when `valor` is
// undefined. An index one past the end of a list appends. Another document
// may be given, to change a second member.
QByteArray j1_cambiado(const QString &camino, const QJsonValue &valor,
                       const QByteArray &documento = documento_j1());

// The details text of the document for a city shown as `location`, written
// out rather than built the way the program builds it.
QString detalles_j1(const QString &location);
