#pragma once
// A move-only callable with an inline buffer, so that the callbacks and setters of pooled
// tweens live inside the tween record: storing a typical lambda (a few pointers and
// numbers) allocates nothing, and calling it is one indirect call. Callables larger than
// the buffer still work; they are kept on the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace qe {

template <typename Signature, std::size_t Capacity = 48>
class InlineFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}

  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  InlineFunction(F&& f) {  // NOLINT: implicit, like std::function
    Emplace(std::forward<F>(f));
  }

  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const noexcept { return m_invoke != nullptr; }
  /// False when the callable did not fit the buffer and lives on the heap.
  bool IsInline() const noexcept { return m_manage == nullptr || m_manage(Op::IsInline, nullptr, nullptr); }

  R operator()(Args... args) const {
    return m_invoke(const_cast<unsigned char*>(m_storage), std::forward<Args>(args)...);
  }

  void Reset() noexcept {
    if (m_manage) m_manage(Op::Destroy, m_storage, nullptr);
    m_invoke = nullptr;
    m_manage = nullptr;
  }

 private:
  enum class Op { Destroy, Move, IsInline };
  /// Small trivially copyable arguments (numbers, pointers) travel in registers.
  template <typename A>
  using Pass = std::conditional_t<std::is_trivially_copyable_v<std::remove_reference_t<A>> && sizeof(A) <= 16 &&
                                      !std::is_reference_v<A>,
                                  A, A&&>;
  using Invoker = R (*)(void*, Pass<Args>...);
  using Manager = bool (*)(Op, void* self, void* from);
  static constexpr std::size_t kAlign = alignof(double);

  template <typename F>
  void Emplace(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || std::is_constructible_v<bool, const D&>) {
      if (!static_cast<bool>(f)) return;  // an empty std::function or null pointer stays empty
    }
    if constexpr (sizeof(D) <= Capacity && alignof(D) <= kAlign && std::is_nothrow_move_constructible_v<D>) {
      ::new (static_cast<void*>(m_storage)) D(std::forward<F>(f));
      m_invoke = [](void* p, Pass<Args>... a) -> R { return std::invoke(*static_cast<D*>(p), std::forward<Args>(a)...); };
      m_manage = [](Op op, void* self, void* from) {
        if (op == Op::Destroy) {
          static_cast<D*>(self)->~D();
        } else if (op == Op::Move) {
          ::new (self) D(std::move(*static_cast<D*>(from)));
          static_cast<D*>(from)->~D();
        }
        return true;
      };
    } else {
      D* heap = new D(std::forward<F>(f));
      ::new (static_cast<void*>(m_storage)) D*(heap);
      m_invoke = [](void* p, Pass<Args>... a) -> R {
        return std::invoke(**static_cast<D**>(p), std::forward<Args>(a)...);
      };
      m_manage = [](Op op, void* self, void* from) {
        if (op == Op::Destroy) {
          delete *static_cast<D**>(self);
        } else if (op == Op::Move) {
          *static_cast<D**>(self) = *static_cast<D**>(from);
        }
        return false;
      };
    }
  }

  void MoveFrom(InlineFunction& other) noexcept {
    if (!other.m_invoke) return;
    other.m_manage(Op::Move, m_storage, other.m_storage);
    m_invoke = other.m_invoke;
    m_manage = other.m_manage;
    other.m_invoke = nullptr;
    other.m_manage = nullptr;
  }

  alignas(kAlign) unsigned char m_storage[Capacity];
  Invoker m_invoke = nullptr;
  Manager m_manage = nullptr;
};

/// The callbacks of tweens, sequences and delayed calls.
using TweenCallback = InlineFunction<void()>;

}  // namespace qe
