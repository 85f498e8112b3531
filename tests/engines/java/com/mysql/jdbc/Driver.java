// A stand-in for the MySQL driver under the class name the generated JSP code loads. It
// accepts every jdbc:mysql: address and prints each call the page makes, so a test sees the
// address, user and password the code passes, and the statement options and query it runs.
package com.mysql.jdbc;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Proxy;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.DriverPropertyInfo;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.SQLFeatureNotSupportedException;
import java.sql.Statement;
import java.util.Arrays;
import java.util.Properties;
import java.util.logging.Logger;

public class Driver implements java.sql.Driver {
    static {
        try {
            DriverManager.registerDriver(new Driver());
        } catch (SQLException e) {
            throw new ExceptionInInitializerError(e);
        }
    }

    static void log(String call) {
        System.out.println("driver: " + call);
    }

    // An object of `type` that logs its calls; `answer` gives what a call returns.
    @SuppressWarnings("unchecked")
    static <T> T stand(Class<T> type, java.util.function.BiFunction<String, Object[], Object> answer) {
        InvocationHandler handler = (proxy, method, args) -> {
            Object[] a = args == null ? new Object[0] : args;
            log(method.getName() + Arrays.toString(a));
            Object result = answer.apply(method.getName(), a);
            if (result != null) {
                return result;
            }
            Class<?> r = method.getReturnType();
            if (r == boolean.class) {
                return false;
            }
            if (r == int.class || r == long.class) {
                return r == int.class ? (Object) 0 : (Object) 0L;
            }
            return null;
        };
        return (T) Proxy.newProxyInstance(Driver.class.getClassLoader(), new Class<?>[] {type}, handler);
    }

    @Override
    public Connection connect(String url, Properties info) {
        if (!acceptsURL(url)) {
            return null;
        }
        log("connect " + url + " user=" + info.getProperty("user") + " password=" + info.getProperty("password"));
        return stand(Connection.class, (name, args) -> name.equals("createStatement")
                ? stand(Statement.class, (n, a) -> n.equals("executeQuery")
                        ? stand(ResultSet.class, (x, y) -> null) : null)
                : null);
    }

    @Override
    public boolean acceptsURL(String url) {
        return url != null && url.startsWith("jdbc:mysql:");
    }

    @Override
    public DriverPropertyInfo[] getPropertyInfo(String url, Properties info) {
        return new DriverPropertyInfo[0];
    }

    @Override
    public int getMajorVersion() {
        return 1;
    }

    @Override
    public int getMinorVersion() {
        return 0;
    }

    @Override
    public boolean jdbcCompliant() {
        return false;
    }

    @Override
    public Logger getParentLogger() throws SQLFeatureNotSupportedException {
        throw new SQLFeatureNotSupportedException();
    }
}
