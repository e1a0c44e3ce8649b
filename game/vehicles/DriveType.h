#pragma once

namespace Kelvane {

/// Which of a car's wheels the motor turns: those behind the car's centre, those at or ahead of
/// it, or all of them.
enum class DriveType { RearWheelDrive = 0, FrontWheelDrive = 1, AllWheelDrive = 2 };

}  // namespace Kelvane
