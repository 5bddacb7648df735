/*
 * Holds a single cairo_matrix_t, starting as the identity, and offers it both as six REAL values
 * and, through Native, directly to Cairo calls. The changing operations default to prepend, so the
 * call made last acts first on a point.
 */
#pragma once
// An affine matrix in the row-vector form: x' = m11·x + m21·y + dx, y' = m12·x + m22·y + dy.
// "Prepend" applies the new transform first, "append" last.

#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>

namespace Gdiplus {

class Matrix {
public:
    Matrix() { cairo_matrix_init_identity(&m_); }
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
        cairo_matrix_init(&m_, m11, m12, m21, m22, dx, dy);
    }

    Matrix* Clone() const;
    Status GetElements(REAL* elements) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const { return static_cast<REAL>(m_.x0); }
    REAL OffsetY() const { return static_cast<REAL>(m_.y0); }
    Status Reset();
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(REAL degrees, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();
    BOOL IsInvertible() const;
    BOOL IsIdentity() const;
    Status TransformPoints(PointF* points, INT count = 1) const;
    // Constant, so a failed Invert or Multiply shows only in its own return value.
    Status GetLastStatus() const { return Ok; }

    // The reference stays tied to this object and shows later changes.
    const cairo_matrix_t& Native() const { return m_; }
    // Stored without a check, so a singular matrix is accepted and shows up in IsInvertible.
    void SetNative(const cairo_matrix_t& m) { m_ = m; }

private:
    void Combine(const cairo_matrix_t& other, MatrixOrder order);
    cairo_matrix_t m_;
};

} // namespace Gdiplus
