#!/bin/sh
# Speaks the "Hello" clips of the localization tables into content/localization/audio
# (espeak-ng, Debian package espeak-ng). Each table that lists a "Hello" clip names one
# of these files.
set -e
out="$(dirname "$0")/../../content/localization/audio"
espeak-ng -v en -s 150 -w "$out/hello_english.wav" "Hello!"
espeak-ng -v fr -s 150 -w "$out/hello_french.wav" "Bonjour !"
espeak-ng -v es -s 150 -w "$out/hello_spanish.wav" "¡Hola!"
espeak-ng -v de -s 150 -w "$out/hello_german.wav" "Hallo!"
