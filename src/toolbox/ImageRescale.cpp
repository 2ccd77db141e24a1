#include "toolbox/ImageRescale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace luwx {

namespace {

// Which source pixels one target pixel covers along one axis, and by how much.
//
// With n source and m target pixels (1 <= m <= n), target pixel j spans source positions
// j·n/m to (j+1)·n/m. Measured in m-ths of a source pixel, target pixel j covers [j·n, (j+1)·n)
// and source pixel l covers [l·m, (l+1)·m), so every overlap is a whole number and the weights
// of one target pixel add up to exactly n. Working in these integers instead of fractions
// keeps the averages exact: a uniform picture stays uniform whatever the ratio, where
// floating-point weights that add up to a hair under 1 would turn 255 into 254.
class CAxisCoverage {
public:
    CAxisCoverage(int n, int m)
    {
        m_first.reserve(m);
        m_start.reserve(m + 1);
        for (int j = 0; j < m; ++j) {
            const int64_t lo = int64_t(j) * n, hi = lo + n;
            const int first = int(lo / m);
            const int end = int((hi + m - 1) / m);  // never beyond n, as hi <= m·n
            m_first.push_back(first);
            m_start.push_back(m_weights.size());
            for (int l = first; l < end; ++l)
                m_weights.push_back(uint32_t(std::min(hi, int64_t(l + 1) * m) - std::max(lo, int64_t(l) * m)));
        }
        m_start.push_back(m_weights.size());
    }

    int First(int j) const { return m_first[j]; }
    int Count(int j) const { return int(m_start[j + 1] - m_start[j]); }
    const uint32_t* Weights(int j) const { return m_weights.data() + m_start[j]; }

private:
    std::vector<int> m_first;
    std::vector<size_t> m_start;
    std::vector<uint32_t> m_weights;
};

bool CanShrink(const wxImage& image, const wxSize& size)
{
    return image.IsOk() && size.x >= 1 && size.y >= 1 && size.x <= image.GetWidth() && size.y <= image.GetHeight();
}

// Every source pixel is weighted by its coverage times opacity(index), a value 0..255 for the
// pixel at index y·width + x. With withAlpha the result carries the mean opacity as its alpha
// plane; without, every pixel must be opaque and the result has none.
template <class Opacity>
wxImage Shrink(const wxImage& image, const wxSize& size, Opacity opacity, bool withAlpha)
{
    const int w = image.GetWidth(), h = image.GetHeight(), outW = size.x, outH = size.y;
    const CAxisCoverage columns(w, outW), rows(h, outH);
    const uint64_t area = uint64_t(w) * uint64_t(h);  // the sum of all weights of one target pixel
    const unsigned char* src = image.GetData();
    // The toolkit takes the buffers over and frees them with free().
    unsigned char* rgb = static_cast<unsigned char*>(std::malloc(size_t(outW) * outH * 3));
    unsigned char* alpha = withAlpha ? static_cast<unsigned char*>(std::malloc(size_t(outW) * outH)) : nullptr;
    if (!rgb || (withAlpha && !alpha)) {
        std::free(rgb);
        std::free(alpha);
        return wxImage();
    }

    unsigned char* outRgb = rgb;
    unsigned char* outAlpha = alpha;
    for (int i = 0; i < outH; ++i) {
        const uint32_t* rowWeights = rows.Weights(i);
        const int rowCount = rows.Count(i), firstRow = rows.First(i);
        for (int j = 0; j < outW; ++j) {
            const uint32_t* colWeights = columns.Weights(j);
            const int colCount = columns.Count(j), firstCol = columns.First(j);
            uint64_t sum = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < rowCount; ++k) {
                const size_t rowIndex = size_t(firstRow + k) * w + firstCol;
                uint64_t rowSum = 0, rowR = 0, rowG = 0, rowB = 0;
                for (int l = 0; l < colCount; ++l) {
                    const unsigned a = opacity(rowIndex + l);
                    if (a == 0)
                        continue;
                    const uint64_t weight = uint64_t(colWeights[l]) * a;
                    const unsigned char* px = src + 3 * (rowIndex + l);
                    rowSum += weight;
                    rowR += weight * px[0];
                    rowG += weight * px[1];
                    rowB += weight * px[2];
                }
                sum += rowWeights[k] * rowSum;
                r += rowWeights[k] * rowR;
                g += rowWeights[k] * rowG;
                b += rowWeights[k] * rowB;
            }
            if (sum == 0) {  // nothing opaque here: transparent black
                outRgb[0] = outRgb[1] = outRgb[2] = 0;
            } else {
                outRgb[0] = static_cast<unsigned char>(r / sum);
                outRgb[1] = static_cast<unsigned char>(g / sum);
                outRgb[2] = static_cast<unsigned char>(b / sum);
            }
            outRgb += 3;
            if (withAlpha)
                *outAlpha++ = static_cast<unsigned char>(sum / area);
        }
    }
    return withAlpha ? wxImage(outW, outH, rgb, alpha, false) : wxImage(outW, outH, rgb, false);
}

unsigned Opaque(size_t)
{
    return 255;
}

}  // namespace

wxImage RescaleImage(const wxImage& image, const wxSize& size)
{
    if (!CanShrink(image, size))
        return wxImage();
    if (size == image.GetSize())
        return image.Copy();  // a copy of its own: callers may write into its buffer
    if (image.HasAlpha())
        return RescaleImageWithAlpha(image, size);
    if (image.HasMask())
        return RescaleImageWithMask(image, size);
    return RescaleImageSolid(image, size);
}

wxImage RescaleImageSolid(const wxImage& image, const wxSize& size)
{
    if (!CanShrink(image, size))
        return wxImage();
    // All weights times 255: the quotients, and so the truncated bytes, are those of the plain
    // coverage-weighted mean.
    return Shrink(image, size, Opaque, false);
}

wxImage RescaleImageWithAlpha(const wxImage& image, const wxSize& size)
{
    if (!CanShrink(image, size))
        return wxImage();
    const unsigned char* alpha = image.GetAlpha();
    if (!alpha)
        return Shrink(image, size, Opaque, true);
    return Shrink(
        image, size, [alpha](size_t i) { return unsigned(alpha[i]); }, true);
}

wxImage RescaleImageWithMask(const wxImage& image, const wxSize& size)
{
    if (!CanShrink(image, size))
        return wxImage();
    if (!image.HasMask())
        return Shrink(image, size, Opaque, true);
    const unsigned char* src = image.GetData();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
    return Shrink(
        image, size,
        [=](size_t i) {
            const unsigned char* px = src + 3 * i;
            return px[0] == mr && px[1] == mg && px[2] == mb ? 0u : 255u;
        },
        true);
}

wxImage ConvertMaskToAlpha(const wxImage& image)
{
    if (!image.IsOk())
        return wxImage();
    wxImage result = image.Copy();
    const bool hasMask = result.HasMask();
    const unsigned char mr = result.GetMaskRed(), mg = result.GetMaskGreen(), mb = result.GetMaskBlue();
    result.SetMask(false);
    if (!result.HasAlpha())
        result.InitAlpha();
    const size_t count = size_t(result.GetWidth()) * result.GetHeight();
    const unsigned char* px = result.GetData();
    unsigned char* alpha = result.GetAlpha();
    for (size_t i = 0; i < count; ++i, px += 3)
        alpha[i] = hasMask && px[0] == mr && px[1] == mg && px[2] == mb ? 0 : 255;
    return result;
}

wxImage ScaleImage(const wxImage& image, int width, int height)
{
    if (!image.IsOk() || width <= 0 || height <= 0)
        return wxImage();
    return image.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
}

}  // namespace luwx
