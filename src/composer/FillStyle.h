#pragma once
// How a primitive is painted: one solid colour, a linear gradient along an angle, or a
// circular gradient around the shape's centre. A gradient holds only its stops (position
// 0..1 and colour) and, for the linear kind, its angle; the shape that carries the fill style
// supplies where the gradient lies. Every fill style also carries the thickness a line
// primitive is drawn with.
//
// Fill styles live in shared pointers and primitives share them until one is cloned.
// Multiplying by a factor scales the alpha of every colour, so fading keeps the hues.
//
// A gradient's stops are one list shared by its copies until one of them changes its own. While a
// CScopedStopSharing lives on the thread (a build holds one), every gradient fill style made from
// one model gradient shares one list read once from the model, and one list per fading factor:
// a document whose thousand shapes name one gradient of many stops holds those stops once.

#include "composer/Colour.h"
#include "toolbox/Inherit.h"

#include <memory>
#include <utility>
#include <vector>

class CLuColorGrad;

namespace NImageBuilder {

class CFillStyle : public lulib::polymorphic {
public:
    // Line thickness in pixels of a fill style made without one.
    static constexpr double kDefaultThickness = 5.0;

    virtual CFillStyle& operator*=(double factor) = 0;
    virtual std::shared_ptr<CFillStyle> Clone() const = 0;

    double GetThickness() const { return m_thickness; }
    void SetThickness(double thickness) { m_thickness = thickness; }

private:
    double m_thickness = kDefaultThickness;
};

class CFillStyleSolid : public CFillStyle {
public:
    CFillStyleSolid() = default;
    explicit CFillStyleSolid(const CColour& colour) : m_colour(colour) {}

    static std::shared_ptr<CFillStyleSolid> New(const CColour& colour);
    static std::shared_ptr<CFillStyleSolid> New(const CColour& colour, double thickness);

    CFillStyleSolid& operator*=(double factor) override;
    std::shared_ptr<CFillStyle> Clone() const override;

    const CColour& GetColour() const { return m_colour; }
    void SetColour(const CColour& colour) { m_colour = colour; }

private:
    CColour m_colour;
};

class CFillStyleGrad : public CFillStyle {
public:
    // Most stops a gradient takes through SetColour.
    static constexpr int kMaxStops = 8;

    using Stop = std::pair<double, CColour>;
    using Stops = std::vector<Stop>;

    CFillStyleGrad();

    // The stops of the model gradient in its order (no sorting, no cap); the thickness stays.
    // The gradient must not be empty.
    virtual void Assign(const std::shared_ptr<CLuColorGrad>& gradient);
    virtual void Assign(const std::shared_ptr<CLuColorGrad>& gradient, double thickness);

    CFillStyleGrad& operator*=(double factor) override;

    int GetColourCount() const { return static_cast<int>(m_stops->size()); }
    // False, with the outputs untouched, for an index outside the stops.
    bool GetColourAt(int index, CColour& colour, double& position) const;
    // Inserts the stop before the first one at the same or a later position; false, and
    // nothing changes, when kMaxStops are held already.
    bool SetColour(double position, const CColour& colour);
    const Stops& GetStops() const { return *m_stops; }
    // The list itself, shared with the fill styles that hold the same stops.
    const std::shared_ptr<const Stops>& GetSharedStops() const { return m_stops; }

private:
    std::shared_ptr<const Stops> m_stops;  // never null
};

// While one lives on a thread, gradient fill styles made there share their stops as the header
// says. Scopes nest: an inner one uses the outermost's lists. The model's gradients must not
// change while it lives; the lists it handed out stay with the fill styles after it ends.
class CScopedStopSharing {
public:
    CScopedStopSharing();
    ~CScopedStopSharing();
    CScopedStopSharing(const CScopedStopSharing&) = delete;
    CScopedStopSharing& operator=(const CScopedStopSharing&) = delete;

    struct CLists;

private:
    std::unique_ptr<CLists> m_lists;  // empty in a nested scope
};

class CFillStyleGradL : public CFillStyleGrad {
public:
    // Stops (0, first) and (1, second) along the angle in radians.
    static std::shared_ptr<CFillStyleGradL> New(const CColour& first, const CColour& second, double angle);

    // The stops, then the angle from the gradient's ip_Rotation in degrees.
    void Assign(const std::shared_ptr<CLuColorGrad>& gradient) override;
    void Assign(const std::shared_ptr<CLuColorGrad>& gradient, double thickness) override;
    std::shared_ptr<CFillStyle> Clone() const override;

    // Radians.
    double GetAngle() const { return m_angle; }

private:
    double m_angle = 0;
};

class CFillStyleGradC : public CFillStyleGrad {
public:
    // Stops (0, first) at the centre and (1, second) at the rim.
    static std::shared_ptr<CFillStyleGradC> New(const CColour& first, const CColour& second);

    std::shared_ptr<CFillStyle> Clone() const override;
};

}  // namespace NImageBuilder
