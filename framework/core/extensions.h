#pragma once
// General helpers: integer to bool, negated predicates and a lazy DistinctBy.
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace LumoraEngine::Extensions {

namespace detail {

/// The lazy result of DistinctBy: each enumeration (each begin()) starts with an empty
/// set of seen keys and reads the source only as far as it is walked.
template <typename View, typename KeySelector>
class DistinctByView {
  using SourceIt = std::ranges::iterator_t<const View>;
  using SourceEnd = std::ranges::sentinel_t<const View>;
  using Key = std::remove_cvref_t<std::invoke_result_t<const KeySelector&, std::ranges::range_reference_t<const View>>>;

 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::ranges::range_value_t<const View>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::ranges::range_reference_t<const View>;

    /// The end of every enumeration.
    iterator() = default;
    iterator(SourceIt it, SourceEnd end, const KeySelector* key)
        : m_it(std::move(it)), m_end(std::move(end)), m_key(key), m_seen(std::make_shared<std::unordered_set<Key>>()) {
      SkipSeen();
    }
    reference operator*() const { return *m_it; }
    iterator& operator++() {
      ++m_it;
      SkipSeen();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) {
      const bool aEnd = a.AtEnd(), bEnd = b.AtEnd();
      return aEnd || bEnd ? aEnd == bEnd : a.m_it == b.m_it;
    }

   private:
    bool AtEnd() const { return !m_key || m_it == m_end; }
    /// Stops on the next element whose key was not yielded yet, and records that key.
    void SkipSeen() {
      for (; m_it != m_end; ++m_it)
        if (m_seen->insert(std::invoke(*m_key, *m_it)).second) return;
    }
    SourceIt m_it{};
    SourceEnd m_end{};
    const KeySelector* m_key = nullptr;
    std::shared_ptr<std::unordered_set<Key>> m_seen;
  };

  DistinctByView(View view, KeySelector key) : m_view(std::move(view)), m_key(std::move(key)) {}
  iterator begin() const { return iterator(std::ranges::begin(m_view), std::ranges::end(m_view), &m_key); }
  iterator end() const { return {}; }

 private:
  View m_view;
  KeySelector m_key;
};

}  // namespace detail

struct Extensions {
  /// True when `n` is not 0.
  static constexpr bool ToBool(int n) { return n != 0; }

  /// A predicate returning the negation of `predicate` for the same argument.
  template <typename Predicate>
  static auto Not(Predicate predicate) {
    return [predicate = std::move(predicate)](auto&&... args) {
      return !std::invoke(predicate, std::forward<decltype(args)>(args)...);
    };
  }

  /// The elements of `source` in order, leaving out each one whose key equals the key of
  /// an element already yielded. Lazy: nothing is read before the result is walked. An
  /// lvalue source is referred to (it must outlive the result); an rvalue is kept inside.
  template <std::ranges::viewable_range Source, typename KeySelector>
  static auto DistinctBy(Source&& source, KeySelector keySelector) {
    using View = std::views::all_t<Source>;
    return detail::DistinctByView<View, KeySelector>(std::views::all(std::forward<Source>(source)),
                                                     std::move(keySelector));
  }
};

}  // namespace LumoraEngine::Extensions
