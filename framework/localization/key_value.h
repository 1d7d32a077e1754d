#pragma once
// A table entry: a key and its value. The three kinds the tables hold add nothing but
// their value type.
#include <string>
#include <utility>

#include "framework/localization/asset_types.h"

namespace LumoraEngine::Localization {

template <typename T>
class KeyValue {
 public:
  KeyValue(std::string key, T value) {
    SetKey(std::move(key));
    SetValue(std::move(value));
  }

  const std::string& Key() const { return _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  const T& Value() const { return _value; }
  void SetValue(T value) { _value = std::move(value); }

 private:
  std::string _key;
  T _value{};
};

class StringKV : public KeyValue<std::string> {
 public:
  StringKV(std::string key, std::string value) : KeyValue(std::move(key), std::move(value)) {}
};

class AudioClipKV : public KeyValue<AudioClip> {
 public:
  AudioClipKV(std::string key, AudioClip value) : KeyValue(std::move(key), std::move(value)) {}
};

class SpriteKV : public KeyValue<Sprite> {
 public:
  SpriteKV(std::string key, Sprite value) : KeyValue(std::move(key), std::move(value)) {}
};

}  // namespace LumoraEngine::Localization
