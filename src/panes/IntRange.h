#pragma once
// A half-open range of ints [min, max) with a smallest size, as the timeline's drags use it
// for frame spans: the allowed starts and ends of a time drag and the span shown while
// dragging. Emptiness is sticky: once a range became empty it stays so until Set or a
// constructor gives it new bounds, whatever min and max are changed to afterwards.

#include <optional>

class CIntRange {
public:
    CIntRange() = default;
    CIntRange(int lo, int hi) { Set(lo, hi); }

    void Set(int lo, int hi)
    {
        m_min = lo;
        m_max = hi;
        m_minSize = 0;
        m_empty = lo >= hi;
    }
    void SetMin(int v)
    {
        m_min = v;
        UpdateEmptiness();
    }
    void SetMax(int v)
    {
        m_max = v;
        UpdateEmptiness();
    }
    void SetMinSize(int n) { m_minSize = n < 0 ? 0 : n; }

    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetMinSize() const { return m_minSize; }
    bool IsEmpty() const { return m_empty; }
    // max - min; 0 when empty.
    int GetSize() const;

    // Both bounds by d (emptiness unchanged).
    void Shift(int d);
    CIntRange ShiftOf(int d) const;
    // min += d, at most max - min size; max += d, at least min + min size.
    void ShiftMin(int d);
    void ShiftMax(int d);
    // v clamped into [min, max - 1]; none when empty.
    std::optional<int> Nearest(int v) const;

    // Intersection: an empty left side stays; an empty right side empties the left.
    CIntRange& operator&=(const CIntRange& o);
    // Hull: an empty left side becomes the right; an empty right side changes nothing.
    CIntRange& operator|=(const CIntRange& o);
    // Both empty, or neither and the same bounds and min size.
    bool operator==(const CIntRange& o) const;
    bool operator!=(const CIntRange& o) const { return !(*this == o); }

    void UpdateEmptiness()
    {
        if (!m_empty && m_min >= m_max)
            m_empty = true;
    }

private:
    int m_min = 0;
    int m_max = 0;
    int m_minSize = 0;
    bool m_empty = true;
};
