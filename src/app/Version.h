/*
 * Constant version and credit lines; the splash shows the version line.
 */
#pragma once

inline constexpr const char* VekoraVersionLine = "车辆管理系统  版本 1.0";
inline constexpr const char* VekoraCreditLine = "Vekora 开发组  版权所有";
