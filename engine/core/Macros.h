/*
 * Joins two tokens; the inner macro lets arguments such as __LINE__ expand first.
 */
#pragma once
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
