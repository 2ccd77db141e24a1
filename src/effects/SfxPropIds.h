#pragma once
// The property ids the effect modules read, with the names the document model gives their
// tags. Modules do not link the model, so the ids are repeated here as plain numbers.

namespace NSfxPropId {

enum : int {
    // Item properties (itemProps).
    ip_SizeF_X = 0x2110,
    ip_SizeF_Y = 0x2111,
    ip_PositionF_X = 0x2112,
    ip_PositionF_Y = 0x2113,
    ip_StartFrame = 0x3000,
    ip_LifeTime = 0x3001,
    ip_SfxID = 0x7010,

    // Effect unit properties (sfxProps).
    ip_Shearing = 0x2116,
    ip_Rotation = 0x2120,
    ip_AlphaUI = 0x6001,
    ip_StartAccType = 0x7000,
    ip_EndAccType = 0x7001,
    ip_SfxAngleFirst = 0x9000,
    ip_SfxAngleLast = 0x9001,
    ip_SfxDistance = 0x9010,
    ip_SfxScale = 0x9016,
    ip_SfxStraight = 0x9020,
    ip_SfxItemOrder = 0x9021,
    ip_SfxScatter = 0x9030,
    ip_SfxRestitution = 0x9033,
    ip_SfxCrush = 0x9034,
    ip_SfxStartPhaseForBound = 0x9035,
    ip_SfxEndPhaseForBound = 0x9036,
    ip_SfxRandomSeed = 0x9040,
    ip_SfxVibCount = 0x9050,
    ip_SfxAmplitude = 0x9051,
    ip_SfxHorzVertBoth = 0x9052,
    ip_SfxHorzVert = 0x9053,
    ip_SfxRotCount = 0x9054,
    ip_SfxFadeIn = 0x9060,
    ip_SfxFadeOut = 0x9061,
    ip_SfxClockDir = 0x9062,
    ip_SfxClockDirAx = 0x9063,
    ip_SfxImpetus = 0x9068,
    ip_SfxDensity = 0x9069,
    ip_SfxLetterGap1 = 0x9090,
    ip_SfxInflateDeflate = 0x9093,
    ip_SfxInflateDeflate2 = 0x9094,
    ip_SfxDistance2 = 0x9095,
    ip_SfxDeltaDirHorz = 0x9096,
    ip_SfxRightOrLeft = 0x9098,
    ip_SfxRotRightOrLeft = 0x9099,
    ip_SfxChangeSize = 0x909A,
    ip_SfxSyncHorzVertSize = 0x909B,
    ip_SfxChangeAngle = 0x909C,
    ip_SfxChangeShear = 0x909D,
    ip_SfxChangePosX = 0x909E,
    ip_SfxChangePosY = 0x909F,
};

}  // namespace NSfxPropId
