#pragma once
// Queries on arrays (any contiguous or forward range: std::array, std::vector, spans).
#include <functional>
#include <ranges>
#include <type_traits>
#include <vector>

namespace LumoraEngine::Extensions {

struct ArrayExtensions {
  /// The first element for which `predicate` holds, or the type's default value
  /// (null for pointers) when none does.
  template <std::ranges::forward_range Array, typename Predicate>
  static std::ranges::range_value_t<Array> First(const Array& array, Predicate predicate) {
    for (const auto& e : array)
      if (std::invoke(predicate, e)) return e;
    return std::ranges::range_value_t<Array>{};
  }

  /// A new array of selector(element), element by element, in order.
  template <std::ranges::forward_range Array, typename Selector>
  static auto Select(const Array& array, Selector selector) {
    using Result = std::remove_cvref_t<std::invoke_result_t<Selector&, std::ranges::range_reference_t<const Array>>>;
    std::vector<Result> out;
    if constexpr (std::ranges::sized_range<const Array>) out.reserve(std::ranges::size(array));
    for (const auto& e : array) out.push_back(std::invoke(selector, e));
    return out;
  }

  /// A new array of the elements for which `predicate` holds, in order.
  template <std::ranges::forward_range Array, typename Predicate>
  static std::vector<std::ranges::range_value_t<Array>> Where(const Array& array, Predicate predicate) {
    std::vector<std::ranges::range_value_t<Array>> out;
    for (const auto& e : array)
      if (std::invoke(predicate, e)) out.push_back(e);
    return out;
  }
};

}  // namespace LumoraEngine::Extensions
