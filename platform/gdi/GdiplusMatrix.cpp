/*
 * Implements the transform operations on top of one cairo_matrix_t. Translate, Scale, Rotate and
 * Multiply each supply a second matrix to Combine, which alone decides the order of application.
 * Failures are reported by return value and leave the matrix as it was.
 */
#include "platform/gdi/GdiplusMatrix.h"

#include <cmath>

namespace Gdiplus {

Matrix* Matrix::Clone() const {
    auto* copy = new Matrix;
    copy->m_ = m_;
    return copy;
}

// The array needs room for six values. Cairo's yx is m12 and its xy is m21, so the order here
// matches SetElements.
Status Matrix::GetElements(REAL* e) const {
    if (!e)
        return InvalidParameter;
    e[0] = static_cast<REAL>(m_.xx);
    e[1] = static_cast<REAL>(m_.yx);
    e[2] = static_cast<REAL>(m_.xy);
    e[3] = static_cast<REAL>(m_.yy);
    e[4] = static_cast<REAL>(m_.x0);
    e[5] = static_cast<REAL>(m_.y0);
    return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
    cairo_matrix_init(&m_, m11, m12, m21, m22, dx, dy);
    return Ok;
}

Status Matrix::Reset() {
    cairo_matrix_init_identity(&m_);
    return Ok;
}

// With a current translation by (10, 0) and a scale by 2, point (1, 1) goes to (12, 2) when the
// scale is prepended and to (22, 2) when it is appended.
void Matrix::Combine(const cairo_matrix_t& other, MatrixOrder order) {
    cairo_matrix_t result;
    // cairo_matrix_multiply(r, a, b) applies a first, then b.
    if (order == MatrixOrderPrepend)
        cairo_matrix_multiply(&result, &other, &m_);
    else
        cairo_matrix_multiply(&result, &m_, &other);
    m_ = result;
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order) {
    if (!matrix)
        return InvalidParameter;
    Combine(matrix->m_, order);
    return Ok;
}

Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order) {
    cairo_matrix_t t;
    cairo_matrix_init_translate(&t, dx, dy);
    Combine(t, order);
    return Ok;
}

Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order) {
    cairo_matrix_t t;
    cairo_matrix_init_scale(&t, sx, sy);
    Combine(t, order);
    return Ok;
}

Status Matrix::Rotate(REAL degrees, MatrixOrder order) {
    cairo_matrix_t t;
    // Cairo takes radians. Positive angles turn the x axis towards the y axis, so 90 degrees sends
    // (1, 0) to (0, 1).
    cairo_matrix_init_rotate(&t, degrees * M_PI / 180.0);
    Combine(t, order);
    return Ok;
}

Status Matrix::Invert() {
    // Works on a copy so that a singular matrix, such as a scale by 0, leaves m_ untouched.
    cairo_matrix_t copy = m_;
    if (cairo_matrix_invert(&copy) != CAIRO_STATUS_SUCCESS)
        return InvalidParameter;
    m_ = copy;
    return Ok;
}

BOOL Matrix::IsInvertible() const {
    cairo_matrix_t copy = m_;
    return cairo_matrix_invert(&copy) == CAIRO_STATUS_SUCCESS ? TRUE : FALSE;
}

// The comparison is exact, so rounding left by a rotation and its reverse can make this FALSE.
BOOL Matrix::IsIdentity() const {
    return m_.xx == 1 && m_.yx == 0 && m_.xy == 0 && m_.yy == 1 && m_.x0 == 0 && m_.y0 == 0;
}

// Overwrites the points in place; a count of 0 is accepted and does nothing.
Status Matrix::TransformPoints(PointF* points, INT count) const {
    if (!points || count < 0)
        return InvalidParameter;
    for (INT i = 0; i < count; ++i) {
        double x = points[i].X, y = points[i].Y;
        cairo_matrix_transform_point(&m_, &x, &y);
        points[i] = PointF(static_cast<REAL>(x), static_cast<REAL>(y));
    }
    return Ok;
}

} // namespace Gdiplus
