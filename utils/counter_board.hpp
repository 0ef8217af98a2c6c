#pragma once
// The interface's counters as the layers below the interface paint them. The interface hub is
// the board: it registers itself when it is created, and the ledger's upgrade buttons and the
// game manager paint through it.

#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "utils/counter_type.hpp"

namespace utils {

class CounterBoard : public engine::Component {
public:
    // The registered board (the last one created), or null before any board's creation step or
    // after it died.
    static CounterBoard* Instance() { return _board.Get(); }

    // Every label of `type`: the value in the number format; with a format, that text put into
    // the format's {0}, or for a negative value the format itself ("MAX").
    virtual void RepaintCounter(CounterType type, float value, std::string_view format = {},
                                bool withPointer = true) = 0;
    // The same with the value in fixed point, `decimals` decimals: for a rate.
    virtual void RepaintCounterFixed(CounterType type, float value, int decimals,
                                     std::string_view format) = 0;
    // Every label of `type` shows `text` as it is.
    virtual void RepaintCounterText(CounterType type, std::string_view text) = 0;

protected:
    static void Register(CounterBoard& board) { _board.Reset(&board); }

private:
    static inline engine::Ref<CounterBoard> _board;
};

}  // namespace utils
