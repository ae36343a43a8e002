#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
# Writes the certificates of the local HTTPS test service into DIR:
#   ca.pem, ca.key                  the test CA
#   servidor.pem, servidor.key      localhost, 127.0.0.1 and ::1, signed by the test CA
#   autofirmado.pem, autofirmado.key  the same names, self-signed: nobody trusts it
#   otro_nombre.pem, otro_nombre.key  signed by the test CA for otro.example only
#   vencido.pem, vencido.key          localhost, signed by the test CA, expired in 2020
#   confianza/                      the CA alone, hashed like /etc/ssl/certs, for a
#                                   program that only trusts the system's folder
# Usage: generar_certificados.sh DIR
set -eu
dir=$1
mkdir -p "$dir/confianza"
cd "$dir"

clave() {
    openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -quiet -out "$1"
}

clave ca.key
openssl req -x509 -new -key ca.key -out ca.pem -days 3650 -subj "/CN=Clima CA de prueba" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign"

clave servidor.key
openssl req -new -key servidor.key -out servidor.csr -subj "/CN=localhost"
printf '%s\n' \
    "basicConstraints=CA:FALSE" \
    "keyUsage=critical,digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" \
    "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1" > servidor.ext
openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -set_serial 2 -days 3650 \
    -extfile servidor.ext -out servidor.pem
rm servidor.csr servidor.ext

clave autofirmado.key
openssl req -x509 -new -key autofirmado.key -out autofirmado.pem -days 3650 -subj "/CN=localhost" \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1"

clave otro_nombre.key
openssl req -new -key otro_nombre.key -out otro_nombre.csr -subj "/CN=otro.example"
printf '%s\n' "subjectAltName=DNS:otro.example" > otro_nombre.ext
openssl x509 -req -in otro_nombre.csr -CA ca.pem -CAkey ca.key -set_serial 3 -days 3650 \
    -extfile otro_nombre.ext -out otro_nombre.pem
rm otro_nombre.csr otro_nombre.ext

# openssl x509 only signs from now on; openssl ca takes any dates, and wants
# a small database of what it signed.
clave vencido.key
openssl req -new -key vencido.key -out vencido.csr -subj "/CN=localhost" \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1"
rm -rf ca_vencido && mkdir ca_vencido && : > ca_vencido/index.txt && echo 04 > ca_vencido/serial
printf '%s\n' "[ca]" "default_ca = prueba" "[prueba]" "database = ca_vencido/index.txt" \
    "new_certs_dir = ca_vencido" "serial = ca_vencido/serial" "default_md = sha256" \
    "policy = nombre" "copy_extensions = copy" "[nombre]" "commonName = supplied" > ca_vencido/ca.cnf
openssl ca -batch -notext -config ca_vencido/ca.cnf -cert ca.pem -keyfile ca.key -in vencido.csr \
    -startdate 20200101000000Z -enddate 20200201000000Z -out vencido.pem
rm -r vencido.csr ca_vencido

rm -f confianza/*
cp ca.pem confianza/
openssl rehash confianza
